// vardenquest: the game, and the tools of the people who make its pictures and
// tunes. This program holds no window: a run that needs one is handed over to
// vardenquest-window (window_main.cpp), so that a headless run, a replay check
// and the tools start without SDL and the many libraries it loads.
#include <memory>
#include <string>

#include "app/cli/program.hpp"
#include "platform/window/window_host.hpp"
#include "platform/window/window_program.hpp"

namespace {

char** programArguments = nullptr;

}  // namespace

namespace vq {

// Called once the command line has settled on a window and before anything is
// written: the window program reads the same command line and plays the run.
std::unique_ptr<Host> openWindowHost(const WindowOptions& /*options*/, std::string& error) {
    error = startWindowProgram(programArguments);
    return nullptr;
}

bool windowInThisProgram() {
    return false;
}

}  // namespace vq

int main(int argc, char** argv) {
    programArguments = argv;
    return vq::runProgram(argc, argv);
}
