#include "app/cli/picture_catalog.hpp"

#include "frontend/credit_pictures.hpp"
#include "frontend/front_pictures.hpp"
#include "play/level_pictures.hpp"
#include "play/victory_pictures.hpp"

namespace vq {

const std::vector<NamedPicture>& pictureCatalog() {
    static const std::vector<NamedPicture> catalog = [] {
        std::vector<NamedPicture> all;
        const auto add = [&all](PictureList list) {
            all.insert(all.end(), list.begin(), list.end());
        };
        (void)add;  // each picture module adds its list here, one line each
        add(creditPictures());
        add(levelPictures());
        add(victoryPictures());
        add(frontendPictures());
        return all;
    }();
    return catalog;
}

}  // namespace vq
