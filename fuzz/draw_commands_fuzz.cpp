// Any bytes run as drawing command strings either draw or stop with one of the
// game's fatal messages: "Illegal function call" for a malformed string,
// "Overflow" for a stroke clipped from far off the screen, "Out of memory" for a
// fill with too many pending spans. Never a crash, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/fatal_error.hpp"
#include "display/display_state.hpp"
#include "display/draw_commands.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int modes[] = {13, 12, 2, 0};
    static vq::DisplayState display;
    vq::setScreenMode(display, modes[data[0] % 4]);
    vq::clearScreen(display);
    // The rest is one string or several, split at NUL bytes, run in order so that
    // the pen, colour, scale and angle carry from string to string.
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        for (;;) {
            const size_t end = rest.find('\0');
            vq::runDrawCommands(display, rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        // A prefix never outlives its string.
        if (display.drawCommands.blankNext || display.drawCommands.stayNext) __builtin_trap();
    } catch (const vq::FatalError& error) {
        const std::string_view message = error.message();
        if (message != vq::kIllegalFunctionCall && message != vq::kOverflow &&
            message != vq::kOutOfMemory)
            __builtin_trap();
    }
    return 0;
}
