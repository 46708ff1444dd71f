// xinput1_4.dll for the wine tests: one XInput pad in slot 0, played by lines
// appended to the file named by VQ_STAND_IN_PAD ("plug", "unplug", "press N",
// "release N", "axis N VALUE"; buttons and axes numbered as SDL numbers a game
// controller's, the left stick's Y down positive, as tests/window/virtual_pad.cpp
// takes them, so one script plays both). Plugging in and unplugging are told to
// every window as Windows tells them (WM_DEVICECHANGE, DBT_DEVNODES_CHANGED).
// Each line done is written, with "done", to the file named by
// VQ_STAND_IN_PAD_LOG.
#include <windows.h>
// After windows.h, whose types they use.
#include <dbt.h>
#include <xinput.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> plugged{false};
std::atomic<unsigned> buttons{0};
std::atomic<int> stickX{0}, stickY{0};
std::atomic<DWORD> packet{0};

// SDL's game controller buttons, in its order, as XInput's.
constexpr WORD kButtons[] = {
    XINPUT_GAMEPAD_A,
    XINPUT_GAMEPAD_B,
    XINPUT_GAMEPAD_X,
    XINPUT_GAMEPAD_Y,
    XINPUT_GAMEPAD_BACK,
    0 /* guide */,
    XINPUT_GAMEPAD_START,
    XINPUT_GAMEPAD_LEFT_THUMB,
    XINPUT_GAMEPAD_RIGHT_THUMB,
    XINPUT_GAMEPAD_LEFT_SHOULDER,
    XINPUT_GAMEPAD_RIGHT_SHOULDER,
    XINPUT_GAMEPAD_DPAD_UP,
    XINPUT_GAMEPAD_DPAD_DOWN,
    XINPUT_GAMEPAD_DPAD_LEFT,
    XINPUT_GAMEPAD_DPAD_RIGHT,
};

void append(const std::wstring& path, const std::string& text) {
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

void devicesChanged() {
    PostMessageW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
}

void run(const std::string& line, const std::wstring& log) {
    char word[16] = "";
    int n = 0, value = 0;
    std::sscanf(line.c_str(), "%15s %d %d", word, &n, &value);
    const std::string w = word;
    if (w == "plug" && !plugged) {
        plugged = true;
        devicesChanged();
    } else if (w == "unplug" && plugged) {
        plugged = false;
        buttons = 0;
        stickX = stickY = 0;
        devicesChanged();
    } else if ((w == "press" || w == "release") && n >= 0 && n < 15) {
        if (w == "press")
            buttons |= kButtons[n];
        else
            buttons &= ~unsigned{kButtons[n]};
    } else if (w == "axis" && (n == 0 || n == 1)) {
        (n == 0 ? stickX : stickY) = value;
    }
    ++packet;
    append(log, line + " done\n");
}

// Reads the lines added to the script, as they come.
DWORD WINAPI play(void*) {
    wchar_t script[MAX_PATH] = L"", log[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"VQ_STAND_IN_PAD", script, MAX_PATH) ||
        !GetEnvironmentVariableW(L"VQ_STAND_IN_PAD_LOG", log, MAX_PATH))
        return 0;
    // Woken when the script's folder changes, so the stand-in costs the game
    // nothing while the script waits.
    std::wstring folder = script;
    folder.erase(folder.find_last_of(L"\\/") + 1);
    HANDLE changed = FindFirstChangeNotificationW(
        folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    LONGLONG offset = 0;
    std::string pending;
    for (;;) {
        if (changed == INVALID_HANDLE_VALUE) {
            Sleep(5);
        } else {
            WaitForSingleObject(changed, 1000);
            FindNextChangeNotification(changed);
        }
        HANDLE file = CreateFileW(script, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        LARGE_INTEGER at{};
        at.QuadPart = offset;
        SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            offset += got;
            pending.append(buffer, got);
        }
        CloseHandle(file);
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            run(pending.substr(0, end), log);
            pending.erase(0, end + 1);
        }
    }
}

SHORT stick(int value, bool flipped) {
    const int v = flipped ? -value : value;
    return static_cast<SHORT>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

}  // namespace

extern "C" {

__declspec(dllexport) DWORD WINAPI XInputGetState(DWORD slot, XINPUT_STATE* state) {
    if (slot != 0 || !plugged) return ERROR_DEVICE_NOT_CONNECTED;
    std::memset(state, 0, sizeof *state);
    state->dwPacketNumber = packet;
    state->Gamepad.wButtons = static_cast<WORD>(buttons.load());
    state->Gamepad.sThumbLX = stick(stickX, false);
    state->Gamepad.sThumbLY = stick(stickY, true);  // XInput's Y is up positive
    return ERROR_SUCCESS;
}

__declspec(dllexport) DWORD WINAPI XInputSetState(DWORD slot, XINPUT_VIBRATION*) {
    return slot == 0 && plugged ? ERROR_SUCCESS : ERROR_DEVICE_NOT_CONNECTED;
}

__declspec(dllexport) DWORD WINAPI
    XInputGetCapabilities(DWORD slot, DWORD, XINPUT_CAPABILITIES* caps) {
    if (slot != 0 || !plugged) return ERROR_DEVICE_NOT_CONNECTED;
    std::memset(caps, 0, sizeof *caps);
    caps->Type = XINPUT_DEVTYPE_GAMEPAD;
    caps->SubType = XINPUT_DEVSUBTYPE_GAMEPAD;
    return ERROR_SUCCESS;
}

__declspec(dllexport) void WINAPI XInputEnable(BOOL) {}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH)
        CloseHandle(CreateThread(nullptr, 0, play, nullptr, 0, nullptr));
    return TRUE;
}

}  // extern "C"
