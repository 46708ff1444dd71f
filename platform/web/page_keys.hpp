#pragma once

#include <optional>

#include "input/keyboard.hpp"
#include "platform/web/page_bridge.hpp"

namespace vq {

// Where a page key lives, as the page names it (page::Event::place).
enum class PagePlace : int32_t { Main = 0, Grey = 1, Pad = 2 };

// What one keydown on the page gives the game: like the window, a keystroke or
// only the key-down notification (a modifier, a dead key, a character the PC
// does not have), and whether holding the key repeats it.
struct PageKeyDown {
    std::optional<Keystroke> stroke;
    bool repeats = false;
};

PageKeyDown pageKeyDown(const page::Event& event);

// A character from the system's on-screen keyboard, which names no key: the key
// that types it on a US layout, as the window's typed text is paired with its key.
PageKeyDown pageTypedKey(const page::Event& event);

}  // namespace vq
