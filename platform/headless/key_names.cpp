#include "platform/headless/key_names.hpp"

#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace vq {

namespace {

// Scan codes of the main block of a US keyboard, by unshifted character.
uint8_t scanCodeOfCharacter(char c) {
    static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const uint8_t starts[] = {2, 16, 30, 43};
    static const char* shifted = "!@#$%^&*()_+";
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int r = 0; r < 4; ++r) {
        if (const char* p = std::strchr(rows[r], lower); p && lower)
            return static_cast<uint8_t>(starts[r] + (p - rows[r]));
    }
    if (const char* p = std::strchr(shifted, c); p && c)
        return static_cast<uint8_t>(2 + (p - shifted));
    switch (c) {
        case '{':
            return 26;
        case '}':
            return 27;
        case ':':
            return 39;
        case '"':
            return 40;
        case '~':
            return 41;
        case '|':
            return 43;
        case '<':
            return 51;
        case '>':
            return 52;
        case '?':
            return 53;
        case ' ':
            return 57;
        default:
            return 0;
    }
}

KeyPress stroke(int character, int scanCode) {
    return KeyPress{Keystroke{static_cast<uint8_t>(character), static_cast<uint8_t>(scanCode)}};
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<KeyPress> keyPressOfCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126) return std::nullopt;
    return stroke(code, scanCodeOfCharacter(c));
}

std::optional<KeyPress> keyPressNamed(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.size() == 1) return keyPressOfCharacter(name[0]);

    struct Named {
        const char* name;
        int character;
        int scanCode;
    };
    static const std::array<Named, 21> named = {{
        {"Space", ' ', 57},     {"Enter", 13, 28},    {"Esc", 27, 1},       {"Backspace", 8, 14},
        {"Tab", 9, 15},         {"Up", 0, 72},        {"Down", 0, 80},      {"Left", 0, 75},
        {"Right", 0, 77},       {"Home", 0, 71},      {"End", 0, 79},       {"PgUp", 0, 73},
        {"PgDn", 0, 81},        {"Ins", 0, 82},       {"Del", 0, 83},       {"Ctrl+Left", 0, 115},
        {"Ctrl+Right", 0, 116}, {"Ctrl+End", 0, 117}, {"Ctrl+Break", 0, 0}, {"Shift+Tab", 0, 15},
        {"Ctrl+Enter", 10, 28},
    }};
    for (const Named& n : named)
        if (equalsIgnoringCase(name, n.name)) return stroke(n.character, n.scanCode);

    if (equalsIgnoringCase(name, "Shift") || equalsIgnoringCase(name, "Ctrl") ||
        equalsIgnoringCase(name, "Alt"))
        return KeyPress{};

    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        const std::string digits(name.substr(1));
        if (!digits.empty() && std::isdigit(static_cast<unsigned char>(digits[0]))) {
            const int n = std::stoi(digits);
            if (std::to_string(n) == digits) {
                if (n >= 1 && n <= 10) return stroke(0, 58 + n);
                if (n == 11 || n == 12) return stroke(0, 122 + n);
            }
        }
    }

    auto hasPrefix = [&](std::string_view prefix) {
        return name.size() == prefix.size() + 1 &&
               equalsIgnoringCase(name.substr(0, prefix.size()), prefix);
    };
    if (hasPrefix("Ctrl+") || hasPrefix("Alt+")) {
        const char letter = name.back();
        if (std::isalpha(static_cast<unsigned char>(letter))) {
            const uint8_t scan = scanCodeOfCharacter(letter);
            if (hasPrefix("Ctrl+"))
                return stroke(std::toupper(static_cast<unsigned char>(letter)) - 'A' + 1, scan);
            return stroke(0, scan);
        }
        if (hasPrefix("Alt+") && std::isdigit(static_cast<unsigned char>(letter)))
            return stroke(0, letter == '0' ? 129 : 120 + (letter - '1'));
    }
    return std::nullopt;
}

}  // namespace vq
