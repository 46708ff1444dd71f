/*
 * Draws a screen in each kind of mode, writes it as a palette PNG and reads it back. The decoded
 * pixels must equal the direct RGB rendering of the same display, and so must the indexed image
 * expanded in memory, which tells a rendering error from a file error. The header is then read as
 * raw bytes, because decoding would hide the bit depth and colour type.
 */
#include "formats/png_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/display_state.hpp"
#include "display/text_output.hpp"
#include "support/scratch_folder.hpp"

namespace vq {
namespace {

// A shot's palette PNG decodes to the very pixels of the screen as shown, in
// every kind of screen: 16-colour text (blinking too) at 80 and 40 columns, the
// 2-, 16- and 256-colour graphics modes.
TEST(PalettePng, DecodesToTheScreenAsRendered) {
    struct Case {
        const char* what;
        std::function<void(DisplayState&)> draw;
        // The blink phase goes to both renderers, as blinking text looks different in its two
        // phases.
        bool blinkOn = true;
        int bitDepth;
    };
    // Returns a drawing function for the given width. The count is captured by value because the
    // inner function runs after this call has returned.
    const auto textPage = [](int columns) {
        return [columns](DisplayState& d) {
            setScreenMode(d, columns == 80 ? 2 : 13);
            setScreenMode(d, 0);
            setTextColor(d, 14 + 16);  // blinking yellow
            printAt(d, 3, 5, "Tamko\xDB\x02");
            setTextColor(d, 9);
            printAt(d, 25, 1, "the last row");
        };
    };
    const Case cases[] = {
        {"80 columns", textPage(80), true, 4},
        {"80 columns, blink off", textPage(80), false, 4},
        {"40 columns", textPage(40), true, 4},
        {"mode 2",
         [](DisplayState& d) {
             setScreenMode(d, 2);
             // The very last pixel, so an image cut short in either direction would lose it.
             d.pixel(639, 199) = 1;
             d.touch();
         },
         true, 4},
        {"mode 12",
         [](DisplayState& d) {
             setScreenMode(d, 12);
             // Uses all 16 colours, each at its own x and y, so a wrong palette entry or two
             // swapped pixels in a packed byte would show.
             for (int c = 0; c < 16; ++c) d.pixel(c * 7, 3 + c) = static_cast<uint8_t>(c);
             d.touch();
         },
         true, 4},
        {"mode 13",
         [](DisplayState& d) {
             setScreenMode(d, 13);
             // Colour 200 does not fit in four bits, so this case needs the depth of 8.
             d.pixel(319, 199) = 200;
             d.pixel(0, 0) = 17;
             d.touch();
         },
         true, 8},
    };
    const testing::ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayState d;
        c.draw(d);
        IndexedImage indexed;
        renderIndexed(d, indexed, c.blinkOn);
        const std::string path = (scratch.path() / "shot.png").string();
        std::string error;
        ASSERT_TRUE(writePng(path, indexed, error)) << error;
        RgbImage expected, decoded;
        // Rendered from the same display without going through palette indices, which makes it an
        // independent reference.
        renderScreen(d, expected, c.blinkOn);
        ASSERT_TRUE(readPng(path, decoded, error)) << error;
        EXPECT_EQ(decoded.width, expected.width);
        EXPECT_EQ(decoded.height, expected.height);
        EXPECT_TRUE(decoded.rgb == expected.rgb);
        RgbImage expanded;
        expandColors(indexed, expanded);
        EXPECT_TRUE(expanded.rgb == expected.rgb);
        // The bit depth, byte 24 of the file, is as small as the colours allow.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        // Stops before fread is handed a null file.
        ASSERT_NE(file, nullptr);
        // 26 bytes reach just past the two fields checked: the 8-byte signature, the chunk's
        // length and type, then width and height fill bytes 0 to 23.
        unsigned char header[26] = {};
        EXPECT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
        std::fclose(file);
        EXPECT_EQ(header[24], c.bitDepth);
        EXPECT_EQ(header[25], 3);  // colour type: palette
    }
}

}  // namespace
}  // namespace vq
