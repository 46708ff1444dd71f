#pragma once

#include <windows.h>

#include <array>

#include "platform/gamepad_keys.hpp"

namespace vq {

// The XInput pads plugged in, read together as one gamepad: a button held on
// any, the stick pushed furthest. XInput is the system's own DLL
// (xinput1_4.dll, or xinput9_1_0.dll before Windows 8), loaded when present;
// without it there are no pads and the keyboard plays. XInput tells nothing
// by itself: the pads plugged in are read while any is, and the slots empty
// are looked at only when Windows says a device came or went.
class XInputPads {
public:
    XInputPads() = default;
    XInputPads(const XInputPads&) = delete;
    XInputPads& operator=(const XInputPads&) = delete;
    ~XInputPads();

    // Loads XInput, looks at every slot, and asks Windows to tell the window
    // of devices that come and go (WM_DEVICECHANGE).
    void open(HWND window);
    // Every slot is looked at again: a pad may have come or gone.
    void lookForPads();
    bool any() const;
    // The pads plugged in now, read together; a pad found gone drops out.
    GamepadState state();

private:
    using GetState = DWORD(WINAPI*)(DWORD, void*);
    GetState getState_ = nullptr;
    std::array<bool, 4> plugged_{};
    HDEVNOTIFY notifications_[2] = {nullptr, nullptr};
};

}  // namespace vq
