#include "app/cli/program.hpp"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/cli/command_line.hpp"
#include "app/cli/standard_output.hpp"
#include "platform/program_start.hpp"
#include "platform/stop_signal.hpp"

namespace vq {

int runProgram(int argc, char** argv) {
    const std::vector<std::string> args = startProgram(argc, argv);
    catchStopSignals();
    int status = 0;
    try {
        status = runCommandLine(args);
    } catch (const std::bad_alloc&) {
        // Out of memory anywhere (a huge input, a tight limit): one line, never an abort.
        std::fputs("vardenquest: out of memory\n", stderr);
        return 1;
    }
    // Whatever was running has finished its clean-up by now.
    if (const int signal = stopSignal(); signal != 0) {
        std::fprintf(stderr, "vardenquest: stopped by %s\n", stopSignalName(signal));
        status = stopExitStatus(signal);
    }
    // The help, the picture list and the tune's tone log go to standard output:
    // one that could not take them (a full disk, a closed pipe) is a failed write.
    if (!flushStandardOutput()) {
        const int error = standardOutputFailure();
        std::fprintf(stderr, "vardenquest: cannot write standard output%s%s\n",
                     error > 0 ? ": " : "", error > 0 ? std::strerror(error) : "");
        return status != 0 ? status : 1;
    }
    return status;
}

}  // namespace vq
