// Turns the console fonts of the build machine into the game's glyph tables:
// code page 437 in 8x16 and 8x8 cells, as the VGA draws them.
//
//   psf_to_cpp FONT8x16.psf.gz CP865-8x8.psf.gz CP850-8x8.psf.gz OUT.cpp
//
// The 8x8 Nordic font matches code page 437 except at 155, 157 and 175; the
// Western European font holds those three glyphs at 189, 190 and 175.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Font {
    int height = 0;
    std::vector<unsigned char> glyphs;  // 256 x height bytes
};

Font readPsf(const char* path) {
    gzFile file = gzopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "psf_to_cpp: cannot open %s\n", path);
        std::exit(1);
    }
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    gzclose(file);

    Font font;
    size_t offset = 0;
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        font.height = data[3];
        offset = 4;
    } else if (data.size() >= 32 && data[0] == 0x72 && data[1] == 0xb5 && data[2] == 0x4a &&
               data[3] == 0x86) {
        auto word = [&](int i) {
            return static_cast<unsigned>(data[i]) | data[i + 1] << 8 | data[i + 2] << 16 |
                   static_cast<unsigned>(data[i + 3]) << 24;
        };
        offset = word(8);
        font.height = static_cast<int>(word(24));
        if (word(28) != 8 || word(20) != static_cast<unsigned>(font.height)) {
            std::fprintf(stderr, "psf_to_cpp: %s is not 8 pixels wide\n", path);
            std::exit(1);
        }
    } else {
        std::fprintf(stderr, "psf_to_cpp: %s is not a PSF font\n", path);
        std::exit(1);
    }
    const size_t size = 256u * font.height;
    if (data.size() < offset + size) {
        std::fprintf(stderr, "psf_to_cpp: %s holds fewer than 256 glyphs\n", path);
        std::exit(1);
    }
    font.glyphs.assign(data.begin() + offset, data.begin() + offset + size);
    return font;
}

void writeTable(std::FILE* out, const char* name, const Font& font, const Font* patch) {
    std::fprintf(out, "const uint8_t %s[256][%d] = {\n", name, font.height);
    for (int code = 0; code < 256; ++code) {
        const Font* source = &font;
        int from = code;
        if (patch) {
            if (code == 155) source = patch, from = 189;
            if (code == 157) source = patch, from = 190;
            if (code == 175) source = patch, from = 175;
        }
        std::fprintf(out, "    {");
        for (int row = 0; row < font.height; ++row)
            std::fprintf(out, "0x%02x,", source->glyphs[from * font.height + row]);
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: psf_to_cpp FONT8x16 CP865-8x8 CP850-8x8 OUT.cpp\n");
        return 2;
    }
    const Font large = readPsf(argv[1]);
    const Font nordic = readPsf(argv[2]);
    const Font western = readPsf(argv[3]);
    if (large.height != 16 || nordic.height != 8 || western.height != 8) {
        std::fprintf(stderr, "psf_to_cpp: expected one 8x16 and two 8x8 fonts\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[4], "w");
    if (!out) {
        std::fprintf(stderr, "psf_to_cpp: cannot write %s\n", argv[4]);
        return 1;
    }
    std::fprintf(out, "// Generated from the console fonts at build time. Do not edit.\n");
    std::fprintf(out, "#include \"display/glyphs.hpp\"\nnamespace vq {\n");
    writeTable(out, "kGlyphs8x16", large, nullptr);
    writeTable(out, "kGlyphs8x8", nordic, &western);
    std::fprintf(out, "}  // namespace vq\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
