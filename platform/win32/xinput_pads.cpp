#include "platform/win32/xinput_pads.hpp"

// After windows.h, whose types they use.
#include <dbt.h>
#include <xinput.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vq {

namespace {

constexpr std::pair<WORD, uint32_t> kButtons[] = {
    {XINPUT_GAMEPAD_A, pad::South},        {XINPUT_GAMEPAD_B, pad::East},
    {XINPUT_GAMEPAD_X, pad::West},         {XINPUT_GAMEPAD_Y, pad::North},
    {XINPUT_GAMEPAD_BACK, pad::Back},      {XINPUT_GAMEPAD_START, pad::Start},
    {XINPUT_GAMEPAD_DPAD_UP, pad::Up},     {XINPUT_GAMEPAD_DPAD_DOWN, pad::Down},
    {XINPUT_GAMEPAD_DPAD_LEFT, pad::Left}, {XINPUT_GAMEPAD_DPAD_RIGHT, pad::Right},
};

// The device classes an XInput pad arrives as: the HID game controller most
// pads show, and the XUSB interface of Xbox pads.
constexpr GUID kHidDevices = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
constexpr GUID kXusbDevices = {
    0xEC87F1E3, 0xC13B, 0x4100, {0xB5, 0xF7, 0x8B, 0x84, 0xD5, 0x42, 0x60, 0xCB}};

float axis(SHORT value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// XInput stays loaded until the program ends: it may run a thread of its own
// (wine's does), which would be left running code that is gone.
XInputPads::~XInputPads() {
    for (HDEVNOTIFY& n : notifications_)
        if (n) UnregisterDeviceNotification(n);
}

void XInputPads::open(HWND window) {
    // Only the system's own copy: a DLL of that name beside the game, in a
    // downloads folder say, is never loaded in its place.
    HMODULE library = nullptr;
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library) break;
    }
    if (!library) return;
    getState_ = reinterpret_cast<GetState>(
        reinterpret_cast<void*>(GetProcAddress(library, "XInputGetState")));
    if (!getState_) return;
    int i = 0;
    for (const GUID& kind : {kHidDevices, kXusbDevices}) {
        DEV_BROADCAST_DEVICEINTERFACE_W filter{};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = kind;
        notifications_[i++] =
            RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
    lookForPads();
}

void XInputPads::lookForPads() {
    if (!getState_) return;
    XINPUT_STATE s{};
    for (DWORD slot = 0; slot < plugged_.size(); ++slot)
        plugged_[slot] = getState_(slot, &s) == ERROR_SUCCESS;
}

bool XInputPads::any() const {
    return std::find(plugged_.begin(), plugged_.end(), true) != plugged_.end();
}

GamepadState XInputPads::state() {
    GamepadState merged;
    for (DWORD slot = 0; slot < plugged_.size(); ++slot) {
        if (!plugged_[slot]) continue;
        XINPUT_STATE s{};
        if (getState_(slot, &s) != ERROR_SUCCESS) {
            plugged_[slot] = false;
            continue;
        }
        for (const auto& [button, bit] : kButtons)
            if (s.Gamepad.wButtons & button) merged.buttons |= bit;
        // XInput's stick is up positive; the game's, as a screen's, down.
        const float x = axis(s.Gamepad.sThumbLX), y = -axis(s.Gamepad.sThumbLY);
        if (std::hypot(x, y) > std::hypot(merged.stickX, merged.stickY)) {
            merged.stickX = x;
            merged.stickY = y;
        }
    }
    return merged;
}

}  // namespace vq
