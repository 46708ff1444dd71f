// send_unicode.exe TEXT: types TEXT (UTF-8) into the foreground window as an
// on-screen keyboard, an IME's helper or automation does, with SendInput and
// KEYEVENTF_UNICODE: each character a key down and up of VK_PACKET, a
// character outside the first plane as its two UTF-16 halves. Ends with 1 when
// Windows took fewer inputs than were sent.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: send_unicode TEXT\n", stderr);
        return 2;
    }
    const std::wstring text = argv[1];
    std::vector<INPUT> inputs;
    for (const wchar_t unit : text) {
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    }
    // One character at a time, as a person taps them, so the game sees each.
    for (size_t i = 0; i < inputs.size(); i += 2) {
        if (SendInput(2, &inputs[i], sizeof(INPUT)) != 2) {
            std::fprintf(stderr, "send_unicode: SendInput took less (error %lu)\n", GetLastError());
            return 1;
        }
        Sleep(60);
    }
    return 0;
}
