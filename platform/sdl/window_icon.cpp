#include "platform/sdl/window_icon.hpp"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>

namespace vq {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// _NET_WM_ICON: for each icon its width, its height, then its pixels as ARGB,
// each in a long, as the property's 32-bit format is kept by Xlib.
void setEveryX11Size(SDL_Window* window, const std::vector<RgbaImage>& icons) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    std::vector<unsigned long> data;
    for (const RgbaImage& icon : icons) {
        data.push_back(static_cast<unsigned long>(icon.width));
        data.push_back(static_cast<unsigned long>(icon.height));
        for (size_t i = 0; i + 3 < icon.rgba.size(); i += 4)
            data.push_back((static_cast<unsigned long>(icon.rgba[i + 3]) << 24) |
                           (static_cast<unsigned long>(icon.rgba[i]) << 16) |
                           (static_cast<unsigned long>(icon.rgba[i + 1]) << 8) | icon.rgba[i + 2]);
    }
    Display* display = info.info.x11.display;
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(display);
}
#endif

}  // namespace

void setWindowIcons(SDL_Window* window, const std::vector<RgbaImage>& icons) {
    if (icons.empty()) return;
    const auto largest =
        std::max_element(icons.begin(), icons.end(),
                         [](const RgbaImage& a, const RgbaImage& b) { return a.width < b.width; });
    // SDL only reads the pixels: the surface borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(largest->rgba.data()), largest->width, largest->height, 32,
        largest->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    setEveryX11Size(window, icons);
#endif
}

}  // namespace vq
