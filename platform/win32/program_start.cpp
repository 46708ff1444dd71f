#include "platform/program_start.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "platform/win32/files/wide_text.hpp"

namespace vq {

namespace {

// The game is a Windows program, not a console one, so a double-click shows the
// window and no console. Started from a console (by vardenquest.com, which
// waits for it, or by name), it joins that console, and a standard stream it
// was not given (a pipe, a file) goes there: the help, the messages and the
// headless runs' output print as a console program's would.
void joinTheConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    struct Stream {
        DWORD id;
        FILE* file;
        const wchar_t* device;
    };
    for (const Stream& s :
         {Stream{STD_INPUT_HANDLE, stdin, L"CONIN$"}, Stream{STD_OUTPUT_HANDLE, stdout, L"CONOUT$"},
          Stream{STD_ERROR_HANDLE, stderr, L"CONOUT$"}}) {
        const HANDLE given = GetStdHandle(s.id);
        if (given != nullptr && given != INVALID_HANDLE_VALUE &&
            GetFileType(given) != FILE_TYPE_UNKNOWN && _fileno(s.file) >= 0)
            continue;  // a pipe, a file or the console itself, handed on
        if (_wfreopen(s.device, s.id == STD_INPUT_HANDLE ? L"rb" : L"wb", s.file))
            SetStdHandle(s.id, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(s.file))));
    }
}

}  // namespace

std::vector<std::string> startProgram(int argc, char** argv) {
    joinTheConsole();
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(utf8Of(wide[i]));
    LocalFree(wide);
    return args;
}

}  // namespace vq
