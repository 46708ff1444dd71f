#include "platform/key_loop_watch.hpp"

#include "display/display_state.hpp"
#include "input/keyboard.hpp"

namespace vq {

bool KeyLoopWatch::onlyPolling(const DisplayState& display, const KeyboardQueue& keyboard) {
    // A key that came or was taken since the last poll is a pass with work in it.
    const bool bare = !acted_ && display.version == version_ &&
                      keyboard.keyDownCount() == keyDowns_ && keyboard.size() == queued_;
    barePasses_ = bare ? barePasses_ + 1 : 0;
    acted_ = false;
    version_ = display.version;
    keyDowns_ = keyboard.keyDownCount();
    queued_ = keyboard.size();
    return barePasses_ >= 2;
}

}  // namespace vq
