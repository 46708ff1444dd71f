#include "frontend/ending.hpp"

#include "app/flow.hpp"
#include "display/text_output.hpp"

namespace vq {

// Placeholder until the greetings and farewell screens exist.
Screen runEnding(Machine& m, GameState&) {
    setScreenMode(m.display, 12);
    printLine(m.display, "[Ending] any key");
    waitForAnyKey(m);
    return Screen::Exit;
}

}  // namespace vq
