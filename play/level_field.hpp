#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"
#include "play/level_state.hpp"

namespace vq {

// A new field for game.level: a fresh seed, the hero at the start, the loading
// message and spinner, the frame, the items, the monster, the scenery and sign.
void startField(Machine& machine, const GameState& game, LevelState& level);

// The double-line frame of rows 1 and 23, columns 1 and 80, in the current colour.
void drawFieldFrame(DisplayState& display);

// Scatters the five items over the walkable cells and prints them, then draws
// the monster over them.
void placeItems(Machine& machine, const GameState& game, LevelState& level);

// The status line in row 1 and the hero; leaves the text colour at the hero's.
void drawHud(DisplayState& display, const GameState& game, const LevelState& level);

}  // namespace vq
