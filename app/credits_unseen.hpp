#pragma once

#include "game/game_state.hpp"
#include "game/machine.hpp"

namespace vq {

// For a returning player: the opening credits run to their end on a machine of
// their own, where time passes at once and nothing is shown, and the player's
// machine takes over everything they left on theirs (the screen mode, palette,
// colours, pen, the random generator as they used it, the music state), so the
// run goes on from the sound question as one that watched them to the end.
// Returns the screen that comes next.
Screen runCreditsUnseen(Machine& m, GameState& game);

}  // namespace vq
