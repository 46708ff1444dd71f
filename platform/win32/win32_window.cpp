/*
 * Opens the game's window and draws its screen with plain GDI. open works out a size and place
 * before creating the window; show scales each new screen into a DIB section and blits what
 * changed, and paint repeats the held picture without needing the screen again. With the smooth
 * option a second DIB and a halftone stretch take over both jobs. toggleFullscreen saves the
 * placement and style that the way back restores, while offItsMonitor and lostItsPlace notice when
 * that change came undone and refit repairs it. lastWindowed_ answers for the window while it is
 * fullscreen, minimised or gone.
 */
#include "platform/win32/win32_window.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/win32/files/wide_text.hpp"
#include "platform/window/desktop_place.hpp"

namespace vq {

namespace {

constexpr wchar_t kClassName[] = L"VardenquestWindow";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;

// The room a window has on the monitor the mouse is on, leaving some for the frame.
RECT workArea() {
    // Used when the monitor cannot be asked.
    RECT area{0, 0, 1280, 1024};
    POINT cursor{};
    GetCursorPos(&cursor);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &info))
        area = info.rcWork;
    return area;
}

// The client size: N x 640 by N x 480 (the largest whole scale with room), or
// about 1280 x 960 fitted to the work area.
void clientSize(int scale, int& width, int& height) {
    const RECT area = workArea();
    // The lower bounds keep both sizes positive on a very small work area.
    const int roomWidth = std::max(320, static_cast<int>(area.right - area.left) - 32);
    const int roomHeight = std::max(240, static_cast<int>(area.bottom - area.top) - 64);
    if (scale > 0) {
        // A work area of 1920 x 1040 has room for 1888 x 976: scale 3 (1920 x 1440) is too large,
        // scale 2 (1280 x 960) fits. Scale 1 is taken even where it does not fit.
        int fitting = scale;
        while (fitting > 1 && (640 * fitting > roomWidth || 480 * fitting > roomHeight)) --fitting;
        if (fitting != scale)
            std::fprintf(stderr,
                         "vardenquest: --scale %d (%d x %d) does not fit the desktop; the window "
                         "is %d x %d (--scale %d)\n",
                         scale, 640 * scale, 480 * scale, 640 * fitting, 480 * fitting, fitting);
        width = 640 * fitting;
        height = 480 * fitting;
        return;
    }
    // The width's room counts as the height it allows at 4:3. A work area of 1366 x 728 leaves
    // 1334 x 664, so the height is 664 and the width 885.
    height = std::min({960, roomHeight, roomWidth * 3 / 4});
    width = height * 4 / 3;
}

// A remembered size, no larger than the work area has room for.
void rememberedSize(const WindowPlace& place, int& width, int& height) {
    // Width and height are cut separately, so a window too large in one direction changes its
    // shape.
    const RECT area = workArea();
    width = std::min(place.width, static_cast<int>(area.right - area.left));
    height = std::min(place.height, static_cast<int>(area.bottom - area.top));
}

// The last parameter carries the vector of monitorAreas, which outlives the enumeration because
// EnumDisplayMonitors returns only when it is done. A monitor that cannot be read is left out, and
// TRUE keeps the enumeration going.
BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcWork;
        reinterpret_cast<std::vector<DesktopRect>*>(areas)->push_back(
            DesktopRect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return TRUE;
}

// The work areas of today's monitors.
std::vector<DesktopRect> monitorAreas() {
    std::vector<DesktopRect> areas;
    EnumDisplayMonitors(nullptr, nullptr, addWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// Null when the bitmap or the icon cannot be made. The caller owns the icon and must destroy it;
// image.rgba must hold four bytes for each pixel.
HICON iconOf(const RgbaImage& image) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = image.width;
    header.bV5Height = -image.height;  // top-down
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    // The masks apply to a little-endian 32-bit pixel, so its bytes lie in memory as blue, green,
    // red, alpha.
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color) return nullptr;
    auto* out = static_cast<uint8_t*>(bits);
    const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    for (size_t i = 0; i < pixels; ++i) {
        // A channel of 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
        const uint8_t* in = &image.rgba[i * 4];
        // Premultiplied BGRA, as icons with an alpha channel are.
        out[i * 4 + 0] = static_cast<uint8_t>(in[2] * in[3] / 255);
        out[i * 4 + 1] = static_cast<uint8_t>(in[1] * in[3] / 255);
        out[i * 4 + 2] = static_cast<uint8_t>(in[0] * in[3] / 255);
        out[i * 4 + 3] = in[3];
    }
    // CreateIconIndirect wants a mask bitmap even when the colour bitmap has alpha.
    HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // The icon has its own copies of both bitmaps, so these go whether or not it was made.
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

}  // namespace

// The window goes first, while the DIBs and icons it uses still exist: DestroyWindow sends its
// last messages to the procedure before it returns.
Win32Window::~Win32Window() {
    if (window_) DestroyWindow(window_);
    picture_.release();
    smooth_.release();
    for (HICON icon : icons_) DestroyIcon(icon);
}

bool Win32Window::open(const WindowOptions& options, WNDPROC procedure, void* owner,
                       std::string& error) {
    options_ = options;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A change of size invalidates the whole client area, since the picture is scaled to that
    // size.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = nullptr;  // the picture paints every pixel, letterbox too
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);  // already registered is fine

    // A width above zero marks a remembered size, which wins over the scale.
    int width = 0, height = 0;
    if (options.place.width > 0)
        rememberedSize(options.place, width, height);
    else
        clientSize(options.scale, width, height);
    RECT frame{0, 0, width, height};
    // The rectangle grows outwards from the client area, so left and top turn negative and the
    // outer size is the difference of the edges.
    AdjustWindowRectEx(&frame, kWindowedStyle, FALSE, 0);
    const int outerWidth = frame.right - frame.left, outerHeight = frame.bottom - frame.top;
    const RECT area = workArea();
    // Centred on the work area: a frame 1296 wide on 1920 starts 312 in. A frame larger than the
    // area starts at its corner, which keeps the title bar in view.
    int x = area.left + std::max(0, static_cast<int>(area.right - area.left - outerWidth) / 2);
    int y = area.top + std::max(0, static_cast<int>(area.bottom - area.top - outerHeight) / 2);
    // The place kept is the frame's, as Windows places a window.
    if (options.place.positioned) {
        // Only the corner is taken from the answer; placeOnMonitors leaves the size alone.
        const DesktopRect placed = placeOnMonitors(
            DesktopRect{options.place.x, options.place.y, outerWidth, outerHeight}, monitorAreas());
        x = placed.x;
        y = placed.y;
    }
    // What windowedPlace falls back on until it has read a place from the window itself.
    lastWindowed_ =
        WindowPlace{width, height, options.place.positioned, x, y, options.place.maximized};
    // The procedure gets its first messages inside this call, before window_ is set; owner reaches
    // it in the CREATESTRUCT of WM_NCCREATE and WM_CREATE.
    window_ = CreateWindowExW(0, kClassName, wideOf(options.title).c_str(), kWindowedStyle, x, y,
                              outerWidth, outerHeight, nullptr, nullptr, instance, owner);
    if (!window_) {
        error = "cannot open the window (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    setIcons(options.icons);
    // Maximised as it was left, its own size and place kept to come back to.
    const int shown = options.place.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    if (options.fullscreen) {
        // The window is still hidden here, so it first appears already covering the monitor.
        toggleFullscreen();
        windowed_.showCmd = shown;  // what Alt+Enter comes back to
    }
    ShowWindow(window_, options.fullscreen ? SW_SHOWNORMAL : shown);
    UpdateWindow(window_);
    return true;
}

// WM_SETICON does not hand the icons over to the window, so icons_ keeps them until the
// destructor.
void Win32Window::setIcons(const std::vector<RgbaImage>& icons) {
    const int big = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
    // The drawn size nearest each of the system's two.
    auto nearest = [&](int size) -> const RgbaImage* {
        const RgbaImage* best = nullptr;
        // The first of two equally near sizes wins: for 40 wanted from 16, 32 and 48 in that
        // order, 32 is taken.
        for (const RgbaImage& icon : icons)
            if (!best || std::abs(icon.width - size) < std::abs(best->width - size)) best = &icon;
        return best;
    };
    for (const auto& [size, kind] : {std::pair{big, ICON_BIG}, std::pair{small, ICON_SMALL}}) {
        const RgbaImage* image = nearest(size);
        // Null only for an empty list, so the other size would find nothing either.
        if (!image) return;
        if (HICON icon = iconOf(*image)) {
            icons_.push_back(icon);
            SendMessageW(window_, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
        }
    }
}

// Makes the DIB exactly w by h. A change of size throws the old pixels away, and a failure leaves
// the Dib empty. Rows of 32-bit pixels need no padding, so a row is always w * 4 bytes.
bool Win32Window::Dib::ensure(int w, int h) {
    if (bitmap && w == width && h == height) return true;
    release();
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down, as the screen is
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        release();
        return false;
    }
    // The DC's first bitmap is kept because GDI does not delete a bitmap that is still selected;
    // release selects it back before deleting ours.
    old = SelectObject(dc, bitmap);
    pixels = static_cast<uint8_t*>(bits);
    width = w, height = h;
    return true;
}

// Each handle is tested, so a half-made or empty Dib can be released too. The pixels pointer dies
// with the bitmap.
void Win32Window::Dib::release() {
    if (dc && old) SelectObject(dc, old);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    *this = Dib{};
}

void Win32Window::show(const IndexedImage& image, bool whole) {
    if (options_.smooth) {
        showSmooth(image);
        return;
    }
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0 || !picture_.ensure(width, height)) return;  // minimised
    GdiFlush();  // GDI is done with the DIB before its pixels are written
    const ScaledFrame::Target target{picture_.pixels, static_cast<size_t>(width) * 4, width,
                                     height};
    // The rectangles are in client pixels, and the DIB is as large as the client area, so each is
    // copied to the same place it is read from.
    const std::vector<PictureRect>& changed = frame_.show(
        image, target, options_.integerScale, whole, [](uint8_t r, uint8_t g, uint8_t b) {
            // A 32-bit BI_RGB pixel is 0x00RRGGBB: 255, 128, 0 becomes 0x00FF8000.
            return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
        });
    if (changed.empty()) return;
    HDC dc = GetDC(window_);
    for (const PictureRect& r : changed)
        BitBlt(dc, r.x, r.y, r.width, r.height, picture_.dc, r.x, r.y, SRCCOPY);
    ReleaseDC(window_, dc);
}

// Redraws the whole picture each time, so it needs no word on whether the window lost it. The fit
// and the DIB stay behind for paint.
void Win32Window::showSmooth(const IndexedImage& image) {
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    smoothFit_ = fitPicture(width, height, image.width, image.height, options_.integerScale);
    // Hard pixels first, to the whole multiple at or above the picture's size;
    // the halftone stretch then only softens the last fraction.
    const int multiple = std::clamp(static_cast<int>(std::ceil(std::max(
                                        static_cast<double>(smoothFit_.width) / image.width,
                                        static_cast<double>(smoothFit_.height) / image.height))),
                                    1, 8);
    // For a 640 x 480 screen and a 1600 x 1200 picture, 2.5 rounds up to 3: the DIB is 1920 x 1440
    // and the stretch shrinks it. Beyond eight times the stretch enlarges instead.
    if (!smooth_.ensure(image.width * multiple, image.height * multiple)) return;
    GdiFlush();
    // The palette is converted once for each frame rather than once for each pixel.
    uint32_t pixelOf[256];
    for (int i = 0; i < 256; ++i)
        pixelOf[i] = (uint32_t{image.rgbOf[i][0]} << 16) | (uint32_t{image.rgbOf[i][1]} << 8) |
                     image.rgbOf[i][2];
    auto* out = reinterpret_cast<uint32_t*>(smooth_.pixels);
    for (int y = 0; y < smooth_.height; ++y) {
        // Whole-number division repeats each screen pixel: at a multiple of 3, columns 0 to 2 read
        // pixel 0 and column 3 reads pixel 1.
        const uint8_t* row = image.pixels.data() + static_cast<size_t>(y / multiple) * image.width;
        for (int x = 0; x < smooth_.width; ++x) *out++ = pixelOf[row[x / multiple]];
    }
    HDC dc = GetDC(window_);
    stretchSmooth(dc);
    ReleaseDC(window_, dc);
}

// Needs only what the last showSmooth left, so paint can call it without a screen at hand.
void Win32Window::stretchSmooth(HDC dc) {
    RECT client{};
    GetClientRect(window_, &client);
    const PictureRect& f = smoothFit_;
    // The letterbox, black, around the picture.
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The top and bottom bars take the full width and the side bars only the picture's height, so
    // none overlap. A 1440 x 1080 picture at x 240 in a 1920 x 1080 client leaves just the two
    // sides, 240 wide each.
    const RECT bars[] = {{0, 0, client.right, f.y},
                         {0, f.y + f.height, client.right, client.bottom},
                         {0, f.y, f.x, f.y + f.height},
                         {f.x + f.width, f.y, client.right, f.y + f.height}};
    for (const RECT& bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
    SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set again after choosing HALFTONE, or the brush may
    // be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, f.x, f.y, f.width, f.height, smooth_.dc, 0, 0, smooth_.width, smooth_.height,
               SRCCOPY);
}

// BeginPaint and EndPaint run even when there is no picture yet: they mark the area as painted,
// without which WM_PAINT would keep coming.
void Win32Window::paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    if (options_.smooth && smooth_.bitmap) {
        stretchSmooth(dc);
    } else if (picture_.bitmap) {
        const RECT& r = paint.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture_.dc, r.left, r.top,
               SRCCOPY);
    }
    EndPaint(window_, &paint);
}

WindowPlace Win32Window::windowedPlace() {
    // None of these states has a windowed place to read, so the last one known is given.
    if (fullscreen_ || !IsWindow(window_) || IsIconic(window_)) return lastWindowed_;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT client{}, outer{};
    if (IsZoomed(window_) && GetWindowPlacement(window_, &placement)) {
        // Maximised: the place it comes back to, which Windows keeps in the
        // coordinates of its monitor's work area.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return lastWindowed_;
        const RECT& normal = placement.rcNormalPosition;
        // An empty client area grown by the frame leaves the frame's own thickness, which is taken
        // off below to get the client size.
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectEx(&frame, kWindowedStyle, FALSE, 0);
        // With a frame 16 wide and 39 high, a normal rectangle of 1296 x 999 is a client area of
        // 1280 x 960. With a taskbar 40 high at the top of the monitor, a normal top of 100 is 140
        // on the desktop.
        lastWindowed_ = WindowPlace{(normal.right - normal.left) - (frame.right - frame.left),
                                    (normal.bottom - normal.top) - (frame.bottom - frame.top),
                                    true,
                                    normal.left + monitor.rcWork.left - monitor.rcMonitor.left,
                                    normal.top + monitor.rcWork.top - monitor.rcMonitor.top,
                                    true};
    } else if (GetClientRect(window_, &client) && GetWindowRect(window_, &outer)) {
        // The size is the client area's and the place the frame's, the same pairing open reads
        // back.
        lastWindowed_ = WindowPlace{client.right - client.left,
                                    client.bottom - client.top,
                                    true,
                                    outer.left,
                                    outer.top,
                                    false};
    }
    return lastWindowed_;
}

namespace {

// Put back at most this often for one Alt+Enter, so nothing is fought for ever.
constexpr int kMostRefits = 4;

// Gives the whole monitor, taskbar included, since that is what fullscreen covers. area is
// untouched on failure.
bool monitorOf(HWND window, RECT& area) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return false;
    area = monitor.rcMonitor;
    return true;
}

}  // namespace

bool Win32Window::offItsMonitor() {
    RECT now{}, area{};
    // A minimised window is left alone, as its rectangle says nothing about the monitor.
    if (!fullscreen_ || refits_ >= kMostRefits || IsIconic(window_) ||
        !GetWindowRect(window_, &now) || !monitorOf(window_, area))
        return false;
    return !EqualRect(&now, &area);
}

// settledAt_ is zero until a return to maximised sets it, so this is false before then and again
// once the time is up. After that a new normal place counts as the player's own.
bool Win32Window::lostItsPlace() {
    WINDOWPLACEMENT now{};
    now.length = sizeof now;
    return !fullscreen_ && refits_ < kMostRefits && GetTickCount64() < settledAt_ &&
           IsZoomed(window_) && GetWindowPlacement(window_, &now) &&
           !EqualRect(&now.rcNormalPosition, &windowed_.rcNormalPosition);
}

// fullscreen_ decides which repair applies. The fullscreen one checks neither the rectangle nor
// the limit, so offItsMonitor must be asked first.
void Win32Window::refit() {
    if (lostItsPlace()) {
        ++refits_;
        // Read afresh so that the window stays maximised and only the rectangle it comes back to
        // is replaced.
        WINDOWPLACEMENT now{};
        now.length = sizeof now;
        GetWindowPlacement(window_, &now);
        now.rcNormalPosition = windowed_.rcNormalPosition;
        SetWindowPlacement(window_, &now);
        return;
    }
    RECT m{};
    if (!fullscreen_ || !monitorOf(window_, m)) return;
    // Counted before the move, so the messages sent during it already see the new count.
    ++refits_;
    SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

void Win32Window::toggleFullscreen() {
    refits_ = 0;
    if (!fullscreen_) {
        // Must come before fullscreen_ is set, after which windowedPlace no longer reads the
        // window.
        windowedPlace();  // kept for the settings: a fullscreen window has no place
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        windowed_.length = sizeof windowed_;
        // Nothing has been changed yet, so a failure leaves the window as it was.
        if (!GetWindowPlacement(window_, &windowed_) ||
            !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return;
        windowedStyle_ = GetWindowLongW(window_, GWL_STYLE);
        // Only the frame's bits are exchanged; the others, such as WS_VISIBLE, stay.
        SetWindowLongW(window_, GWL_STYLE, (windowedStyle_ & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        const RECT& m = monitor.rcMonitor;
        // SWP_FRAMECHANGED makes Windows apply the new style; without it the old frame's
        // measurements could remain.
        SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        fullscreen_ = true;
    } else {
        SetWindowLongW(window_, GWL_STYLE, windowedStyle_);
        // The placement's showCmd also shows the window, which matters when the style was saved
        // before it was first shown and so lacks WS_VISIBLE.
        SetWindowPlacement(window_, &windowed_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen_ = false;
        // Two seconds in which lostItsPlace watches; a window that comes back at normal size needs
        // no watch.
        if (windowed_.showCmd == SW_SHOWMAXIMIZED) settledAt_ = GetTickCount64() + 2000;
    }
}

double Win32Window::refreshInterval() const {
    HDC dc = GetDC(window_);
    const int hertz = GetDeviceCaps(dc, VREFRESH);
    ReleaseDC(window_, dc);
    // A driver may report 0 or 1 for its default rate, so anything under 24 is taken as 60 Hz. At
    // 144 Hz the interval is about 6.9 ms.
    return hertz >= 24 ? 1.0 / hertz : 1.0 / 60.0;
}

}  // namespace vq
