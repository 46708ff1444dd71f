#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "display/screen_image.hpp"
#include "formats/png_file.hpp"
#include "platform/window/scaled_frame.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// The game's window: the screen as a 4:3 picture, letterboxed, each window
// pixel the nearest screen pixel, scaled into a DIB section the size of the
// window and put by BitBlt, only the rectangles that changed. Its messages go
// to the procedure given to open, with the pointer given there.
class Win32Window {
public:
    Win32Window() = default;
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // False, with a reason, when no window can be made.
    bool open(const WindowOptions& options, WNDPROC procedure, void* owner, std::string& error);
    HWND handle() const { return window_; }

    // whole: the window lost its picture, or may have.
    void show(const IndexedImage& image, bool whole);
    // Puts the picture held again (WM_PAINT).
    void paint();
    // Borderless over the whole monitor the window is on, and back.
    void toggleFullscreen();
    // Fullscreen, the window has been moved or sized off its monitor: under
    // wine a window manager's late answer to the window as it was can undo the
    // change. True when it should be put back (a few times at most for one
    // Alt+Enter); refit puts it back.
    bool offItsMonitor();
    // Back from fullscreen to maximised, a moment later the size to come back
    // to is no longer the one it had: under wine the window manager's answers
    // in between can restore and maximise the window again, and Windows then
    // keeps the maximised size as that size. refit gives it back.
    bool lostItsPlace();
    void refit();
    // Seconds between two refreshes of the display the window is on.
    double refreshInterval() const;
    // Where the window is, or was when last windowed, for the settings.
    WindowPlace windowedPlace();
    bool isFullscreen() const { return fullscreen_; }

private:
    // A bitmap of 32-bit pixels in a memory DC, its pixels written directly.
    struct Dib {
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
        uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        bool ensure(int w, int h);
        void release();
    };
    // --smooth: nearest to a whole multiple, then stretched by GDI's halftone.
    void showSmooth(const IndexedImage& image);
    void stretchSmooth(HDC dc);
    void setIcons(const std::vector<RgbaImage>& icons);

    WindowOptions options_;
    HWND window_ = nullptr;
    Dib picture_;  // the window's picture, as large as its client area
    Dib smooth_;   // --smooth: the screen at a whole multiple
    PictureRect smoothFit_;
    ScaledFrame frame_;
    std::vector<HICON> icons_;
    bool fullscreen_ = false;
    int refits_ = 0;           // since the last Alt+Enter
    ULONGLONG settledAt_ = 0;  // when a window back from fullscreen has settled
    WINDOWPLACEMENT windowed_{};
    LONG windowedStyle_ = 0;
    WindowPlace lastWindowed_;
};

}  // namespace vq
