#pragma once

#include <SDL.h>

#include <string>

#include "display/screen_image.hpp"
#include "platform/sdl/surface_present.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// The game's window: shows an RGB screen as a 4:3 picture, letterboxed.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with a reason, when no window can be made.
    bool open(const WindowOptions& options, std::string& error);
    // whole: the window lost its picture, or may have; otherwise only what
    // changed since the last frame need be put.
    void show(const IndexedImage& image, bool whole);
    void toggleFullscreen();
    bool isFullscreen() const;
    // Where the window is, or was when it last left the desktop for fullscreen;
    // maximised, the size and place it comes back to.
    WindowPlace windowedPlace();
    // Told when the window moved or changed its size.
    void noteMovedOrResized();
    // Told of the window manager's events, and when SDL says the window is maximised.
    void noteManagerEvent();
    SDL_Window* sdlWindow() const { return window_; }
    // Seconds between two refreshes of the display the window is on.
    double refreshInterval() const;

private:
    bool ensureTexture(SDL_Texture*& texture, int access, int width, int height,
                       SDL_ScaleMode mode);

    WindowOptions options_;
    WindowPlace windowed_;
    WindowPlace normal_;  // where it was when last neither maximised nor fullscreen
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;    // the screen at its own resolution
    SDL_Texture* upscaled_ = nullptr;  // --smooth: the screen at a whole multiple
    // Without --smooth the window's surface is scaled into directly.
    bool onSurface_ = false;
    bool maximizedBeforeFullscreen_ = false;
    // Back from fullscreen to maximised until the window manager says it is
    // maximised; normal_ as it was before fullscreen.
    bool returningMaximized_ = false;
    WindowPlace normalBeforeFullscreen_;
    SurfacePresenter surface_;
    RgbImage rgb_;  // the renderer's texture holds RGB
};

}  // namespace vq
