// show_window.exe maximise|restore: maximises the game's window, or brings it
// back, as Windows itself does it (the taskbar, Win+Up, another program):
// ShowWindowAsync on the window of the game's class, so the window's own size
// to come back to is kept by Windows, not told by a window manager. Ends with 1
// when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 ||
        (std::wcscmp(argv[1], L"maximise") != 0 && std::wcscmp(argv[1], L"restore") != 0)) {
        std::fputs("usage: show_window maximise|restore\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(L"VardenquestWindow", nullptr);
    if (!window) {
        std::fputs("show_window: no window of the game\n", stderr);
        return 1;
    }
    const int how = std::wcscmp(argv[1], L"maximise") == 0 ? SW_MAXIMIZE : SW_RESTORE;
    return ShowWindowAsync(window, how) ? 0 : 1;
}
