#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// The Unicode character code page 437 shows for a code (0 shows as a blank).
char32_t cp437ToUnicode(uint8_t code);
void appendUtf8(std::string& out, char32_t codePoint);
// Decodes UTF-8; returns false on a malformed sequence.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& codePoints);

}  // namespace vq
