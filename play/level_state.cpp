/*
 * Answers the play loop's questions about collected items and the hero's cell.
 */
#include "play/level_state.hpp"

#include <algorithm>

namespace vq {

bool LevelState::holdsAllItems() const {
    return armor >= 1 && sword >= 1 && spells >= 1 && life >= 1 && dagger >= 1;
}

// Exact equality works only while the position is a whole number; 2.5 would match no cell.
bool LevelState::heroIsOn(FieldCell cell) const {
    return static_cast<float>(cell.row) == heroRow && static_cast<float>(cell.column) == heroCol;
}

bool LevelState::heroIsOnMonster() const {
    return std::any_of(monsterCells.begin(), monsterCells.end(),
                       [this](FieldCell cell) { return heroIsOn(cell); });
}

}  // namespace vq
