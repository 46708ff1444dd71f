#include "platform/sdl/surface_present.hpp"

namespace vq {

bool SurfacePresenter::open(SDL_Window* window) {
    // Left to itself SDL backs the surface with a renderer's texture, which
    // puts the whole window through the renderer again: the window system's
    // own image (shared memory under X11) is asked for.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = window;
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface && surface->format->BytesPerPixel == 4;
}

void SurfacePresenter::show(const IndexedImage& image, bool integerScale, bool whole) {
    // The window's surface is made anew when the window changes size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const ScaledFrame::Target target{static_cast<uint8_t*>(surface->pixels),
                                     static_cast<std::size_t>(surface->pitch), surface->w,
                                     surface->h};
    const std::vector<PictureRect>& changed = frame_.show(
        image, target, integerScale, whole,
        [&](uint8_t r, uint8_t g, uint8_t b) { return SDL_MapRGB(surface->format, r, g, b); });
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (changed.empty()) return;
    if (frame_.wasWhole()) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    rects_.clear();
    for (const PictureRect& r : changed) rects_.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

}  // namespace vq
