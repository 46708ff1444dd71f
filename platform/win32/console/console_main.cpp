// vardenquest.com: the game's console program. The game itself (vardenquest.exe)
// is a Windows program, so a double-click opens its window and no console; but
// a console does not wait for a Windows program, nor give it its streams. A
// console finds vardenquest.com before vardenquest.exe when "vardenquest" is
// typed, and this starts the .exe beside it with the same command line and this
// console's streams, waits for it and ends with its status: --help, headless
// runs and the tools print, pipe and wait as a console program's do.
#include <windows.h>

#include <string>

namespace {

DWORD gameId = 0;

BOOL CALLBACK closeIfTheGames(HWND window, LPARAM) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == gameId) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// Ctrl+C, Ctrl+Break or the console closing: the game's window is asked to
// close, as its close box would (a headless run, which has none, joined this
// console and is told by the console itself); this waits for the game to end,
// with its own status.
BOOL WINAPI closeTheGame(DWORD event) {
    if (gameId != 0) EnumWindows(&closeIfTheGames, 0);
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT;
}

void say(const wchar_t* text) {
    DWORD written = 0;
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring line = std::wstring(L"vardenquest: ") + text + L"\r\n";
    if (GetConsoleMode(error, &written)) {
        WriteConsoleW(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), size,
                        nullptr, nullptr);
    WriteFile(error, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

int wmain() {
    // vardenquest.exe beside this program, however long the folder's name.
    std::wstring game(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, game.data(), static_cast<DWORD>(game.size()));
        if (length == 0) {
            say(L"cannot find its own file");
            return 1;
        }
        if (length < game.size()) {
            game.resize(length);
            break;
        }
        game.resize(game.size() * 2);
    }
    const size_t dot = game.find_last_of(L'.');
    game = game.substr(0, dot == std::wstring::npos ? game.size() : dot) + L".exe";

    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = GetCommandLineW();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &start, &process)) {
        say((L"cannot start " + game + L" (error " + std::to_wstring(GetLastError()) + L")")
                .c_str());
        return 1;
    }
    gameId = process.dwProcessId;
    SetConsoleCtrlHandler(&closeTheGame, TRUE);
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
