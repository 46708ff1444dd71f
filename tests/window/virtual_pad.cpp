// A gamepad for the window tests, loaded into the game with LD_PRELOAD: SDL's
// virtual joystick, plugged in, pressed and unplugged by lines written to the
// FIFO named by VQ_VIRTUAL_PAD ("plug", "press N", "release N", "axis N VALUE",
// "unplug"; N as SDL numbers a game controller's buttons and axes). Each line
// done is written, with "done", to the file named by VQ_VIRTUAL_PAD_LOG.
// It calls the SDL the game has loaded, found by name, and brings none of its own.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// SDL's own numbers, as SDL_joystick.h and SDL_gamecontroller.h give them.
constexpr unsigned kInitGameController = 0x2000;
constexpr int kTypeGameController = 1;
constexpr int kControllerAxes = 6, kControllerButtons = 21;

template <typename F>
F sdl(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

void run(std::string fifo, std::string logPath) {
    std::ofstream log(logPath, std::ios::app);
    // The game opens its window, then its game controllers.
    using WasInit = unsigned (*)(unsigned);
    for (;;) {
        const auto wasInit = sdl<WasInit>("SDL_WasInit");
        if (wasInit && wasInit(kInitGameController) != 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto attach = sdl<int (*)(int, int, int, int)>("SDL_JoystickAttachVirtual");
    const auto detach = sdl<int (*)(int)>("SDL_JoystickDetachVirtual");
    const auto open = sdl<void* (*)(int)>("SDL_JoystickOpen");
    const auto close = sdl<void (*)(void*)>("SDL_JoystickClose");
    const auto setButton = sdl<int (*)(void*, int, unsigned char)>("SDL_JoystickSetVirtualButton");
    const auto setAxis = sdl<int (*)(void*, int, short)>("SDL_JoystickSetVirtualAxis");
    const auto error = sdl<const char* (*)()>("SDL_GetError");
    std::ifstream commands(fifo);
    void* joystick = nullptr;
    int device = -1;
    std::string line;
    while (std::getline(commands, line)) {
        std::istringstream words(line);
        std::string word;
        int n = 0, value = 0;
        words >> word >> n >> value;
        if (word == "plug" && !joystick) {
            device = attach(kTypeGameController, kControllerAxes, kControllerButtons, 0);
            joystick = device >= 0 ? open(device) : nullptr;
            if (!joystick) log << "failed: " << error() << '\n';
        } else if (word == "unplug" && joystick) {
            close(joystick);
            joystick = nullptr;
            detach(device);
        } else if (word == "press" && joystick) {
            setButton(joystick, n, 1);
        } else if (word == "release" && joystick) {
            setButton(joystick, n, 0);
        } else if (word == "axis" && joystick) {
            setAxis(joystick, n, static_cast<short>(value));
        }
        log << line << " done" << std::endl;
    }
}

struct Start {
    Start() {
        const char* fifo = std::getenv("VQ_VIRTUAL_PAD");
        const char* log = std::getenv("VQ_VIRTUAL_PAD_LOG");
        if (fifo && log) std::thread(run, std::string(fifo), std::string(log)).detach();
    }
} start;

}  // namespace
