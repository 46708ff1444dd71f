#include "platform/sdl/surface_present.hpp"

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

// The screen pixel whose area holds the centre of output pixel i, as a
// nearest-pixel texture lookup picks it.
int nearestSource(int i, int outputSize, int sourceSize) {
    return static_cast<int>((2 * static_cast<int64_t>(i) + 1) * sourceSize / (2 * outputSize));
}

// The first output pixel that shows source pixel s or a later one.
int firstShowing(const std::vector<int>& sources, int s) {
    return static_cast<int>(std::lower_bound(sources.begin(), sources.end(), s) - sources.begin());
}

}  // namespace

bool SurfacePresenter::open(SDL_Window* window) {
    // Left to itself SDL backs the surface with a renderer's texture, which
    // puts the whole window through the renderer again: the window system's
    // own image (shared memory under X11) is asked for.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = window;
    surface_ = SDL_GetWindowSurface(window);
    return surface_ && surface_->format->BytesPerPixel == 4;
}

void SurfacePresenter::mapFit(const RgbImage& image, bool integerScale) {
    fit_ = fitPicture(surface_->w, surface_->h, image.width, image.height, integerScale);
    sourceColumn_.resize(static_cast<size_t>(std::max(fit_.width, 0)));
    sourceRow_.resize(static_cast<size_t>(std::max(fit_.height, 0)));
    for (int x = 0; x < fit_.width; ++x)
        sourceColumn_[static_cast<size_t>(x)] = nearestSource(x, fit_.width, image.width);
    for (int y = 0; y < fit_.height; ++y)
        sourceRow_[static_cast<size_t>(y)] = nearestSource(y, fit_.height, image.height);
    row_.resize(static_cast<size_t>(image.width));
}

bool SurfacePresenter::changedRect(const RgbImage& image, int& x0, int& y0, int& x1,
                                   int& y1) const {
    const size_t stride = static_cast<size_t>(image.width) * 3;
    y0 = image.height, y1 = 0, x0 = image.width, x1 = 0;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* now = image.rgb.data() + static_cast<size_t>(y) * stride;
        const uint8_t* was = last_.rgb.data() + static_cast<size_t>(y) * stride;
        if (std::memcmp(now, was, stride) == 0) continue;
        y0 = std::min(y0, y), y1 = y + 1;
        int left = 0, right = image.width;
        while (std::memcmp(now + left * 3, was + left * 3, 3) == 0) ++left;
        while (std::memcmp(now + (right - 1) * 3, was + (right - 1) * 3, 3) == 0) --right;
        x0 = std::min(x0, left), x1 = std::max(x1, right);
    }
    return y1 > y0;
}

void SurfacePresenter::scaleRows(const RgbImage& image, int x0, int y0, int x1, int y1) {
    // The window pixels that show screen pixels [x0, x1) x [y0, y1).
    const int outX0 = firstShowing(sourceColumn_, x0), outX1 = firstShowing(sourceColumn_, x1);
    const int outY0 = firstShowing(sourceRow_, y0), outY1 = firstShowing(sourceRow_, y1);
    const SDL_PixelFormat* format = surface_->format;
    auto* pixels = static_cast<uint8_t*>(surface_->pixels);
    int converted = -1;
    for (int y = outY0; y < outY1; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(fit_.y + y) *
                                                             static_cast<size_t>(surface_->pitch)) +
                    fit_.x;
        const int source = sourceRow_[static_cast<size_t>(y)];
        if (source == converted) {
            // A screen row shown on several window rows is scaled once.
            const auto* above = reinterpret_cast<const uint32_t*>(
                reinterpret_cast<const uint8_t*>(out) - surface_->pitch);
            std::memcpy(out + outX0, above + outX0, static_cast<size_t>(outX1 - outX0) * 4);
            continue;
        }
        const uint8_t* rgb = image.rgb.data() + static_cast<size_t>(source) * image.width * 3;
        for (int x = x0; x < x1; ++x)
            row_[static_cast<size_t>(x)] =
                SDL_MapRGB(format, rgb[x * 3], rgb[x * 3 + 1], rgb[x * 3 + 2]);
        for (int x = outX0; x < outX1; ++x) out[x] = row_[static_cast<size_t>(sourceColumn_[x])];
        converted = source;
    }
}

void SurfacePresenter::show(const RgbImage& image, bool integerScale, bool whole) {
    // The window's surface is made anew when the window changes size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const bool resized = surface != surface_ || surface->w != surfaceWidth_ ||
                         surface->h != surfaceHeight_ || image.width != imageWidth_ ||
                         image.height != imageHeight_;
    surface_ = surface;
    if (resized) {
        surfaceWidth_ = surface->w, surfaceHeight_ = surface->h;
        imageWidth_ = image.width, imageHeight_ = image.height;
        mapFit(image, integerScale);
        whole = true;
    }
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
    int x0 = 0, y0 = 0, x1 = image.width, y1 = image.height;
    if (whole) {
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    } else if (!changedRect(image, x0, y0, x1, y1)) {
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        return;
    }
    scaleRows(image, x0, y0, x1, y1);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    last_ = image;
    if (whole) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    const int outX0 = firstShowing(sourceColumn_, x0), outX1 = firstShowing(sourceColumn_, x1);
    const int outY0 = firstShowing(sourceRow_, y0), outY1 = firstShowing(sourceRow_, y1);
    const SDL_Rect changed{fit_.x + outX0, fit_.y + outY0, outX1 - outX0, outY1 - outY0};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

}  // namespace vq
