#include "platform/sdl/sdl_window.hpp"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/window_gone.hpp"
#include "platform/sdl/window_icon.hpp"
#include "platform/window/desktop_place.hpp"
#include "platform/window/picture_fit.hpp"

namespace vq {

namespace {

// The room a window has on the desktop, leaving some for the frame; false when
// the desktop does not say.
bool desktopRoom(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
    height = std::max(240, usable.h - 64);
    width = std::max(320, usable.w - 32);
    return true;
}

// About 1280x960, or smaller when the desktop is.
void defaultSize(int& width, int& height) {
    width = 1280;
    height = 960;
    int roomWidth = 0, roomHeight = 0;
    if (!desktopRoom(roomWidth, roomHeight)) return;
    height = std::min({height, roomHeight, roomWidth * 3 / 4});
    width = height * 4 / 3;
}

// N x 640 by N x 480, or the largest whole scale the desktop has room for.
void scaledSize(int scale, int& width, int& height) {
    int roomWidth = 0, roomHeight = 0;
    int fitting = scale;
    if (desktopRoom(roomWidth, roomHeight))
        while (fitting > 1 && (640 * fitting > roomWidth || 480 * fitting > roomHeight)) --fitting;
    width = 640 * fitting;
    height = 480 * fitting;
    if (fitting != scale)
        std::fprintf(stderr,
                     "vardenquest: --scale %d (%d x %d) does not fit the desktop; the window "
                     "is %d x %d (--scale %d)\n",
                     scale, 640 * scale, 480 * scale, width, height, fitting);
}

// A remembered size, no larger than the desktop has room for.
void rememberedSize(const WindowPlace& place, int& width, int& height) {
    width = place.width;
    height = place.height;
    int roomWidth = 0, roomHeight = 0;
    if (!desktopRoom(roomWidth, roomHeight)) return;
    width = std::min(width, roomWidth);
    height = std::min(height, roomHeight);
}

// The work areas of today's displays.
std::vector<DesktopRect> displayAreas() {
    std::vector<DesktopRect> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0)
            areas.push_back(DesktopRect{usable.x, usable.y, usable.w, usable.h});
    }
    return areas;
}

// Whether the window manager says on the window itself that it is maximised,
// and not fullscreen: SDL's flags can be from before its last word.
bool managerShowsMaximized(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (displayConnectionLost() || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    bool across = false, down = false, full = false;
    if (XGetWindowProperty(display, info.info.x11.window, state, 0, 64, False, XA_ATOM, &type,
                           &format, &count, &left, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            across = across || atoms[i] == horizontal;
            down = down || atoms[i] == vertical;
            full = full || atoms[i] == fullscreen;
        }
    }
    if (data) XFree(data);
    return across && down && !full;
#else
    (void)window;
    return true;
#endif
}

}  // namespace

SdlWindow::~SdlWindow() {
    if (!readyWindowForDestroy(window_)) return;
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    settleWindowGone();
}

bool SdlWindow::open(const WindowOptions& options, std::string& error) {
    options_ = options;
    int width = 0, height = 0;
    if (options.place.width > 0) {
        rememberedSize(options.place, width, height);
    } else if (options.scale > 0) {
        scaledSize(options.scale, width, height);
    } else {
        defaultSize(width, height);
    }
    // Shown once watched (showWatchedWindow), not by SDL's own wait.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Maximised as it was left, its own size and place kept to come back to.
    if (options.place.maximized && !options.fullscreen) flags |= SDL_WINDOW_MAXIMIZED;
    maximizedBeforeFullscreen_ = options.place.maximized;
    // A window manager puts the frame where it is asked to put the window (X11's
    // north-west gravity), so the place kept is the frame's.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.place.positioned) {
        const DesktopRect frame = placeOnMonitors(
            DesktopRect{options.place.x, options.place.y, width, height}, displayAreas());
        x = frame.x;
        y = frame.y;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    windowed_ = WindowPlace{width, height, false, 0, 0, options.place.maximized};
    if (options.place.positioned) {
        windowed_.positioned = true;
        windowed_.x = x;
        windowed_.y = y;
    }
    normal_ = windowed_;
    normal_.maximized = false;
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    setWindowIcons(window_, options.icons);
    // Nearest-pixel scaling of the changed rectangle costs a software renderer
    // (the usual case under X11 without a GPU) a small fraction of its whole-
    // window scale and upload; --smooth's linear step stays with the renderer.
    if (!options.smooth && surface_.open(window_)) {
        onSurface_ = true;
        return true;
    }
    // No vsync: a present must never stall the game's own timing (busy pauses
    // are a few milliseconds); the host paces presents to the refresh itself.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

double SdlWindow::refreshInterval() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 24)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

bool SdlWindow::ensureTexture(SDL_Texture*& texture, int access, int width, int height,
                              SDL_ScaleMode mode) {
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w == width && h == height) return true;
        SDL_DestroyTexture(texture);
    }
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, access, width, height);
    if (!texture) return false;
    SDL_SetTextureScaleMode(texture, mode);
    return true;
}

void SdlWindow::show(const IndexedImage& indexed, bool whole) {
    if (onSurface_) {
        surface_.show(indexed, options_.integerScale, whole);
        return;
    }
    expandColors(indexed, rgb_);
    const RgbImage& image = rgb_;
    if (!ensureTexture(screen_, SDL_TEXTUREACCESS_STREAMING, image.width, image.height,
                       SDL_ScaleModeNearest))
        return;
    SDL_UpdateTexture(screen_, nullptr, image.rgb.data(), image.width * 3);

    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const PictureRect fit =
        fitPicture(outputWidth, outputHeight, image.width, image.height, options_.integerScale);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Texture* source = screen_;
    if (options_.smooth && SDL_RenderTargetSupported(renderer_)) {
        // Hard pixels first, to the whole multiple at or above the picture's
        // size; the linear step then only softens the last fraction.
        const int multiple = std::clamp(
            static_cast<int>(std::ceil(std::max(static_cast<double>(fit.width) / image.width,
                                                static_cast<double>(fit.height) / image.height))),
            1, 8);
        if (ensureTexture(upscaled_, SDL_TEXTUREACCESS_TARGET, image.width * multiple,
                          image.height * multiple, SDL_ScaleModeLinear) &&
            SDL_SetRenderTarget(renderer_, upscaled_) == 0) {
            SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = upscaled_;
        }
    }
    SDL_RenderCopy(renderer_, source, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::noteMovedOrResized() {
    // Maximised, fullscreen or minimised, the window is not where it comes back to.
    constexpr Uint32 kNotNormal =
        SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!window_ || (SDL_GetWindowFlags(window_) & kNotNormal) != 0) return;
    SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
    int x = 0, y = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // The inside's place, less the frame the window manager put round it.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = 0;
    normal_.x = x - left;
    normal_.y = y - top;
    normal_.positioned = true;
}

WindowPlace SdlWindow::windowedPlace() {
    if (window_ && !isFullscreen()) {
        noteMovedOrResized();
        const bool maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        windowed_ = maximized && returningMaximized_ ? normalBeforeFullscreen_ : normal_;
        windowed_.maximized = maximized;
    }
    return windowed_;
}

// Back from fullscreen, a window manager can show the window at its maximised
// size, or at its own, a moment before it says the window is maximised again
// (openbox takes the fullscreen state off first): a size that passes for the
// one to come back to. What the window had before fullscreen stands once the
// window is seen maximised.
void SdlWindow::noteManagerEvent() {
    if (!returningMaximized_ || !window_ || isFullscreen() ||
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0 ||
        !managerShowsMaximized(window_))
        return;
    normal_ = normalBeforeFullscreen_;
    returningMaximized_ = false;
}

void SdlWindow::toggleFullscreen() {
    const bool full = isFullscreen();
    // Kept for the settings: a fullscreen window has no place.
    if (!full) maximizedBeforeFullscreen_ = windowedPlace().maximized;
    // Left fullscreen, the window is as it was before: maximised, if it was. SDL
    // is told so first: leaving fullscreen, it asks the window manager to keep
    // or to drop the maximised state as it last knew it, and a window dropped
    // and maximised again passes through its own size and the maximised one
    // with neither state on, where either would be taken for the size to come
    // back to.
    returningMaximized_ = full && maximizedBeforeFullscreen_;
    normalBeforeFullscreen_ = normal_;
    if (returningMaximized_) SDL_MaximizeWindow(window_);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace vq
