#include "platform/win32/win32_keys.hpp"

#include <windows.h>

namespace vq {

namespace {

bool isCursorBlock(uint8_t scanCode) {
    switch (scanCode) {
        case scan::kIns:
        case scan::kHome:
        case scan::kPgUp:
        case scan::kDel:
        case scan::kEnd:
        case scan::kPgDn:
        case scan::kUp:
        case scan::kDown:
        case scan::kLeft:
        case scan::kRight:
            return true;
        default:
            return false;
    }
}

bool isNumberPad(uint8_t scanCode) {
    return (scanCode >= scan::kHome && scanCode <= scan::kDel) || scanCode == scan::kPrintScreen;
}

bool held(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

PcKey pcKeyOf(const Win32Key& k) {
    PcKey key;
    // Pause, and Ctrl+Pause (which Windows calls Cancel), are Break's key; Num
    // Lock comes as an extended Pause scan code.
    if (k.virtualKey == VK_PAUSE || k.virtualKey == VK_CANCEL)
        return PcKey{scan::kScrollLock, true, false, 0};
    if (k.virtualKey == VK_NUMLOCK) return PcKey{scan::kNumLock, false, false, 0};
    key.scanCode = k.scanCode;
    if (k.extended) {
        // Right Ctrl and right Alt are Ctrl and Alt; the grey keys share their
        // scan codes with the number pad; the keypad's Enter and slash are grey.
        if (isCursorBlock(k.scanCode) || k.scanCode == scan::kEnter || k.scanCode == scan::kSlash ||
            k.scanCode == scan::kPrintScreen)
            key.grey = true;
        else if (k.scanCode != scan::kCtrl && k.scanCode != scan::kAlt)
            return PcKey{};  // the Windows and menu keys, the media keys
    } else if (isNumberPad(k.scanCode) && k.scanCode != scan::kPrintScreen) {
        key.keypad = true;
    } else if (k.scanCode == scan::kPrintScreen) {
        key.keypad = true;  // the number pad's star
    } else if (k.scanCode > scan::kF12) {
        return PcKey{};
    }
    if (!key.grey && !key.keypad && k.virtualKey >= 'A' && k.virtualKey <= 'Z')
        key.letter = static_cast<char>('a' + (k.virtualKey - 'A'));
    return key;
}

PcModifiers pcModifiersNow() {
    PcModifiers pc;
    pc.shift = held(VK_SHIFT);
    const bool altGr = held(VK_RMENU);
    pc.alt = held(VK_LMENU);
    pc.ctrl = held(VK_CONTROL) && !altGr;
    pc.numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    return pc;
}

std::optional<uint8_t> layoutScanCodeTyping(char32_t c) {
    if (c == 0 || c > 0xFFFF) return std::nullopt;
    HKL layout = GetKeyboardLayout(0);
    const SHORT found = VkKeyScanExW(static_cast<wchar_t>(c), layout);
    if (found == -1) return std::nullopt;
    const UINT scanCode = MapVirtualKeyExW(LOBYTE(found), MAPVK_VK_TO_VSC, layout);
    // Only a key the PC types with: the layout can name keys the PC never had.
    if (scanCode == 0 || scanCode > scan::kF12) return std::nullopt;
    const auto code = static_cast<uint8_t>(scanCode);
    if (pcKeyDown(PcKey{code}, PcModifiers{}).kind != PcKeyDown::Kind::TypedCharacter)
        return std::nullopt;
    return code;
}

}  // namespace vq
