/*
 * Joins the lists of four picture modules into one catalog, built on the first call and then kept
 * unchanged, so the pointers that findPicture returns into it stay valid.
 */
#include "app/cli/picture_catalog.hpp"

#include <string>

#include "frontend/credit_pictures.hpp"
#include "frontend/front_pictures.hpp"
#include "play/level_pictures.hpp"
#include "play/victory_pictures.hpp"

namespace vq {

const std::vector<NamedPicture>& pictureCatalog() {
    static const std::vector<NamedPicture> catalog = [] {
        // Each picture module gives its list; the tool shows them in this order.
        std::vector<NamedPicture> all;
        const auto add = [&all](PictureList list) {
            all.insert(all.end(), list.begin(), list.end());
        };
        add(creditPictures());
        add(levelPictures());
        add(victoryPictures());
        add(frontendPictures());
        return all;
    }();
    return catalog;
}

const NamedPicture* findPicture(std::string_view name) {
    // A capital becomes a hyphen and its small letter, so wizardPortrait also matches
    // wizard-portrait. The name as given is compared too.
    std::string hyphenated;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            hyphenated += '-';
            hyphenated += static_cast<char>(c - 'A' + 'a');
        } else {
            hyphenated += c;
        }
    }
    for (const NamedPicture& picture : pictureCatalog())
        if (picture.name == name || picture.name == hyphenated) return &picture;
    return nullptr;
}

}  // namespace vq
