#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/screen_image.hpp"
#include "formats/output_file.hpp"

namespace vq {

// Writes the image as an 8-bit RGB PNG, each pixel as zoom x zoom pixels.
// Returns false (with a reason) when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image, int zoom, std::string& error);
// Writes the image as a palette PNG, 4 bits a pixel when 16 colours will do;
// decoded, its pixels are those renderScreen gives.
bool writePng(const std::string& path, const IndexedImage& image, std::string& error);
// The same into a file the caller commits; false when it failed (see out.error()).
bool writePng(OutputFile& out, const IndexedImage& image);
// Reads an 8-bit RGB or RGBA PNG (alpha dropped), or a palette PNG. Only a regular file is read,
// and an image whose header says it is wider or taller than the limits is refused before a pixel is
// decoded.
bool readPng(const std::string& path, RgbImage& image, std::string& error, int mostWidth = 16384,
             int mostHeight = 16384);
// Writes an 8-bit RGBA PNG; on failure no file is left and error says why.
bool writeRgbaPng(const std::string& path, const RgbaImage& image, std::string& error);
// The same PNG's bytes in memory; false with libpng's reason when it cannot be encoded.
bool encodeRgbaPng(const RgbaImage& image, std::vector<uint8_t>& bytes, std::string& reason);

}  // namespace vq
