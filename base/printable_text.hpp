#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

// Text for a one-line message: a control byte (a NUL, a newline, an escape that
// would steer the terminal) is shown as \xHH, a C1 control as \u0080 to
// \u009f, and a byte that is not part of a whole UTF-8 character as \xHH;
// every other character as it is.
inline std::string printableText(std::string_view text);

// Input quoted in a message (a word of a script, a field of a demo, an option's
// value): printable, and cut after kQuotedInputBytes of it with "...", so a
// huge token gives a short line.
inline constexpr size_t kQuotedInputBytes = 64;
inline std::string quotedInput(std::string_view text);

namespace printable_detail {

// The length of the whole UTF-8 character at the start of text and its code
// point, or 0 when the bytes there are not one (cut short, overlong, a
// surrogate or past U+10FFFF).
inline size_t utf8Character(std::string_view text, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (byte(i) & 0x3Fu);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

inline void appendEscape(std::string& shown, const char* prefix, uint32_t value, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    shown += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        shown += kHex[(value >> shift) & 0xF];
}

// Appends the printable form of text, up to `limit` bytes of it; returns how
// many bytes it took (a character is never split).
inline size_t appendPrintable(std::string& shown, std::string_view text, size_t limit) {
    size_t at = 0;
    while (at < text.size() && at < limit) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte < 0x80) {
            if (byte >= 0x20 && byte != 0x7F)
                shown += static_cast<char>(byte);
            else
                appendEscape(shown, "\\x", byte, 2);
            ++at;
            continue;
        }
        uint32_t codePoint = 0;
        const size_t length = utf8Character(text.substr(at), codePoint);
        if (length == 0) {
            appendEscape(shown, "\\x", byte, 2);
            ++at;
        } else {
            if (codePoint <= 0x9F)
                appendEscape(shown, "\\u", codePoint, 4);
            else
                shown.append(text.substr(at, length));
            at += length;
        }
    }
    return at;
}

}  // namespace printable_detail

inline std::string printableText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    printable_detail::appendPrintable(shown, text, text.size());
    return shown;
}

inline std::string quotedInput(std::string_view text) {
    std::string shown;
    if (printable_detail::appendPrintable(shown, text, kQuotedInputBytes) < text.size())
        shown += "...";
    return shown;
}

}  // namespace vq
