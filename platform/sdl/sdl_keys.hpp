#pragma once

#include <SDL.h>

#include "platform/pc_keyboard.hpp"

namespace vq {

// The PC key at the place of an SDL (USB) scan code; scan code 0 when the PC
// keyboard has no such key.
PcKey pcKeyOf(SDL_Scancode scancode);

PcModifiers pcModifiersOf(Uint16 sdlModifiers);

}  // namespace vq
