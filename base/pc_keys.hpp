#pragma once

#include <cstdint>
#include <string>

namespace vq {

// The PC keyboard's scan codes (set 1, as the BIOS reports them), named once
// for every module that reads or makes keystrokes.
namespace scan {

// Keys, by their place on the keyboard.
inline constexpr uint8_t kEsc = 1;
inline constexpr uint8_t k1 = 2, k0 = 11;  // the digit row, 1 to 9 then 0
inline constexpr uint8_t kMinus = 12, kEquals = 13, kBackspace = 14, kTab = 15;
inline constexpr uint8_t kQ = 16, kP = 25;  // the letter rows: Q to P,
inline constexpr uint8_t kA = 30, kL = 38;  // A to L,
inline constexpr uint8_t kZ = 44, kM = 50;  // Z to M
inline constexpr uint8_t kLeftBracket = 26, kRightBracket = 27, kEnter = 28, kCtrl = 29;
inline constexpr uint8_t kSemicolon = 39, kQuote = 40, kBackquote = 41, kLeftShift = 42;
inline constexpr uint8_t kBackslash = 43, kComma = 51, kPeriod = 52, kSlash = 53;
inline constexpr uint8_t kRightShift = 54, kPrintScreen = 55, kAlt = 56, kSpace = 57;
inline constexpr uint8_t kCapsLock = 58, kF1 = 59, kF10 = 68, kNumLock = 69, kScrollLock = 70;
inline constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kPadMinus = 74, kLeft = 75;
inline constexpr uint8_t kPad5 = 76, kRight = 77, kPadPlus = 78, kEnd = 79, kDown = 80;
inline constexpr uint8_t kPgDn = 81, kIns = 82, kDel = 83, kF11 = 87, kF12 = 88;
inline constexpr uint8_t kExtraBackslash = 86;  // the 102nd key, beside the left Shift

// Codes the BIOS reports for keys with Shift, Ctrl or Alt (character 0).
inline constexpr uint8_t kBreak = 0;                                 // Ctrl+Break
inline constexpr uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;  // to F10: +9
inline constexpr uint8_t kCtrlPrintScreen = 114, kCtrlLeft = 115, kCtrlRight = 116;
inline constexpr uint8_t kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119;
inline constexpr uint8_t kAlt1 = 120, kAlt0 = 129, kAltMinus = 130, kAltEquals = 131;
inline constexpr uint8_t kCtrlPgUp = 132, kF11Code = 133, kF12Code = 134;
inline constexpr uint8_t kShiftF11 = 135, kCtrlF11 = 137, kAltF11 = 139, kAltF12 = 140;
inline constexpr uint8_t kCtrlUp = 141, kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147;
inline constexpr uint8_t kCtrlTab = 148, kAltTab = 165;

// Is the scan code one of a letter key (Alt with it reports the scan code)?
constexpr bool isLetter(uint8_t code) {
    return (code >= kQ && code <= kP) || (code >= kA && code <= kL) || (code >= kZ && code <= kM);
}

}  // namespace scan

// Characters of keys that type a control character.
namespace keychar {
inline constexpr uint8_t kBackspace = 8, kTab = 9, kLineFeed = 10, kEnter = 13, kEsc = 27;
inline constexpr uint8_t kCtrlBackspace = 127;
}  // namespace keychar

// Key strings of the keys the game reads: one character, or character 0 plus
// the scan code.
inline const std::string kKeyUp{'\0', static_cast<char>(scan::kUp)};
inline const std::string kKeyDown{'\0', static_cast<char>(scan::kDown)};
inline const std::string kKeyLeft{'\0', static_cast<char>(scan::kLeft)};
inline const std::string kKeyRight{'\0', static_cast<char>(scan::kRight)};
inline const std::string kKeyEnter{static_cast<char>(keychar::kEnter)};
inline const std::string kKeyEsc{static_cast<char>(keychar::kEsc)};

}  // namespace vq
