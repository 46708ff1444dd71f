/*
 * Makes square icons, as RGBA pixels or as SVG text, from what is drawn on a screen. The box
 * around the pixels with a nonzero index is found first, and index 0 becomes transparent. The
 * screen is then rendered to RGB for its colors, and the box is centred in a square and either
 * enlarged in whole blocks, averaged down, or written as rectangles. Lengths are measured in
 * screen pixel widths, so a row is `pixelAspect` units tall.
 */
#include "app/cli/picture_icon.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/cli/picture_catalog.hpp"
#include "display/screen_image.hpp"

namespace vq {

namespace {

// The drawn pixels' bounding box, and how tall a pixel is for its width on a
// 4:3 screen (1 in 640 x 480, 1.2 in 320 x 200, 2.4 in 640 x 200).
struct IconSource {
    int left = 0, top = 0, width = 0, height = 0;
    double pixelAspect = 1;
    // The longer side as seen: 20 x 30 pixels at an aspect of 1.2 give max(20, 36) = 36.
    double side() const { return std::max<double>(width, height * pixelAspect); }
};

bool findIconSource(const DisplayState& d, IconSource& source) {
    if (d.width() == 0) return false;
    int left = d.width(), right = -1, top = d.height(), bottom = -1;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (d.pixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // `right` still holds its starting -1 only when no pixel was drawn; `source` is then left as
    // it was.
    if (right < 0) return false;
    source = {left, top, right - left + 1, bottom - top + 1, 3.0 * d.width() / (4.0 * d.height())};
    return true;
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// Whether a pixel shows is decided by its index, not its color, so a black pixel with a nonzero
// index stays opaque. The display's coordinates index `shown` directly, so both must have the same
// layout.
Rgba sourceColor(const DisplayState& d, const RgbImage& shown, int x, int y) {
    if (d.pixel(x, y) == 0) return {};
    const uint8_t* rgb = &shown.rgb[(static_cast<size_t>(y) * shown.width + x) * 3];
    return {static_cast<double>(rgb[0]), static_cast<double>(rgb[1]), static_cast<double>(rgb[2]),
            1};
}

// Stores straight alpha, so the color is divided by its coverage first: a red sum of 100 at alpha
// 0.5 is written as 200 with alpha 128. Zero alpha returns early, before that division.
void putPixel(RgbaImage& icon, int x, int y, const Rgba& c) {
    uint8_t* out = &icon.rgba[(static_cast<size_t>(y) * icon.width + x) * 4];
    if (c.a <= 0) {
        std::fill(out, out + 4, 0);
        return;
    }
    const double channels[] = {c.r / c.a, c.g / c.a, c.b / c.a, c.a * 255};
    for (int k = 0; k < 4; ++k)
        out[k] = static_cast<uint8_t>(std::clamp(std::lround(channels[k]), 0L, 255L));
}

// Each icon pixel is the average of the screen area it covers, the screen's
// pixels laid out as they are seen (a square of `side` units, centred).
void averageInto(const DisplayState& d, const RgbImage& shown, const IconSource& s,
                 RgbaImage& icon) {
    // The square's origin may lie outside the box, or even be negative, where the shorter
    // dimension is padded. With left 10, width 20 and side 36, originX is 10 - 8 = 2.
    const double side = s.side(), unit = side / icon.width;
    const double originX = s.left - (side - s.width) / 2;
    const double originY = s.top * s.pixelAspect - (side - s.height * s.pixelAspect) / 2;
    for (int iy = 0; iy < icon.height; ++iy) {
        const double y0 = originY + iy * unit, y1 = y0 + unit;
        for (int ix = 0; ix < icon.width; ++ix) {
            const double x0 = originX + ix * unit, x1 = x0 + unit;
            Rgba sum;
            // The rows and columns the icon pixel touches, kept within the box. At an aspect of
            // 1.2, an icon pixel spanning 6 to 8 touches rows 5 and 6, which give it 1.2 and 0.8
            // units of height. Where it lies wholly in the padding, last falls below first and the
            // loops do nothing.
            const int firstRow = std::max(s.top, static_cast<int>(std::floor(y0 / s.pixelAspect)));
            const int lastRow =
                std::min(s.top + s.height - 1, static_cast<int>(std::ceil(y1 / s.pixelAspect)) - 1);
            const int firstColumn = std::max(s.left, static_cast<int>(std::floor(x0)));
            const int lastColumn =
                std::min(s.left + s.width - 1, static_cast<int>(std::ceil(x1)) - 1);
            for (int y = firstRow; y <= lastRow; ++y) {
                const double top = std::max(y0, y * s.pixelAspect);
                const double bottom = std::min(y1, (y + 1) * s.pixelAspect);
                for (int x = firstColumn; x <= lastColumn; ++x) {
                    const double cover =
                        (bottom - top) * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
                    const Rgba c = sourceColor(d, shown, x, y);
                    sum.r += c.r * c.a * cover;
                    sum.g += c.g * c.a * cover;
                    sum.b += c.b * c.a * cover;
                    sum.a += c.a * cover;
                }
            }
            // Dividing by the full area, not by the part covered, makes padding and index 0 count
            // as transparent, which softens the edges.
            const double area = unit * unit;
            putPixel(icon, ix, iy, {sum.r / area, sum.g / area, sum.b / area, sum.a / area});
        }
    }
}

// Square pixels that fit: each becomes a block of zoom x zoom icon pixels.
void zoomInto(const DisplayState& d, const RgbImage& shown, const IconSource& s, int zoom,
              RgbaImage& icon) {
    // The caller's zoom keeps both dimensions within the icon, so the offsets are not negative and
    // no block falls outside it.
    const int offsetX = (icon.width - s.width * zoom) / 2;
    const int offsetY = (icon.height - s.height * zoom) / 2;
    std::fill(icon.rgba.begin(), icon.rgba.end(), 0);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const Rgba c = sourceColor(d, shown, s.left + x, s.top + y);
            for (int by = 0; by < zoom; ++by)
                for (int bx = 0; bx < zoom; ++bx)
                    putPixel(icon, offsetX + x * zoom + bx, offsetY + y * zoom + by, c);
        }
}

}  // namespace

bool renderIcon(const DisplayState& display, int size, RgbaImage& icon) {
    IconSource source;
    if (size < 1 || !findIconSource(display, source)) return false;
    RgbImage shown;
    renderScreen(display, shown);
    icon.width = icon.height = size;
    icon.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    // Rounded down: size 64 with side 20 gives 3, a picture of 60 with a margin of 2. A side
    // longer than the icon gives 0, which leaves the work to the averaging.
    const int zoom = static_cast<int>(size / source.side());
    if (source.pixelAspect == 1 && zoom >= 1)
        zoomInto(display, shown, source, zoom, icon);
    else
        averageInto(display, shown, source, icon);
    return true;
}

std::string iconSvg(const DisplayState& display) {
    IconSource s;
    if (!findIconSource(display, s)) return {};
    RgbImage shown;
    renderScreen(display, shown);
    const double side = s.side(), h = s.pixelAspect;
    const double offsetX = (side - s.width) / 2, offsetY = (side - s.height * h) / 2;
    std::string svg;
    char line[160];
    std::snprintf(line, sizeof line,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %g %g\" "
                  "width=\"%g\" height=\"%g\" shape-rendering=\"crispEdges\">\n",
                  side, side, side, side);
    svg += line;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width;) {
            const uint8_t index = display.pixel(s.left + x, s.top + y);
            // Neighbours of the same index in a row become one rectangle, which keeps the text
            // short; a run of index 0 is skipped and stays transparent.
            int end = x + 1;
            while (end < s.width && display.pixel(s.left + end, s.top + y) == index) ++end;
            if (index != 0) {
                const uint8_t* rgb =
                    &shown.rgb[(static_cast<size_t>(s.top + y) * shown.width + s.left + x) * 3];
                std::snprintf(line, sizeof line,
                              "<rect x=\"%g\" y=\"%g\" width=\"%d\" height=\"%g\" "
                              "fill=\"#%02x%02x%02x\"/>\n",
                              offsetX + x, offsetY + y * h, end - x, h, rgb[0], rgb[1], rgb[2]);
                svg += line;
            }
            x = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

std::vector<RgbaImage> windowIcons() {
    std::vector<RgbaImage> icons;
    const NamedPicture* picture = findPicture("wizard-portrait");
    if (!picture) return icons;
    DisplayState display;
    // The mode comes before the drawing, as the screen's dimensions decide the pixel aspect the
    // icons are made with.
    setScreenMode(display, picture->mode);
    picture->draw(display);
    for (const int size : {16, 24, 32, 48, 64}) {
        RgbaImage icon;
        if (renderIcon(display, size, icon)) icons.push_back(std::move(icon));
    }
    return icons;
}

}  // namespace vq
