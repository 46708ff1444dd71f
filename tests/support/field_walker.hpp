#pragma once

// Walking a playing field by its character grid: where the hero and the items
// are (drawn items stay in the grid even under scenery), and the shortest walk
// over every item onto the monster.
#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "display/display_state.hpp"
#include "input/keyboard.hpp"
#include "play/level_state.hpp"

namespace vq::testing {

inline constexpr Keystroke kUp{0, 72}, kDown{0, 80}, kLeft{0, 75}, kRight{0, 77};

// The shortest walk between two field cells, never through the monster's block
// unless it is the goal. Returns the arrow keys.
inline std::vector<Keystroke> walk(FieldCell from, FieldCell to) {
    constexpr int rows = kFieldBottomRow - kFieldTopRow + 1;
    constexpr int columns = kFieldRightColumn - kFieldLeftColumn + 1;
    auto index = [](FieldCell c) {
        return (c.row - kFieldTopRow) * columns + (c.column - kFieldLeftColumn);
    };
    auto blocked = [&](FieldCell c) {
        if (c == to) return false;
        return std::find(monsterCells.begin(), monsterCells.end(), c) != monsterCells.end();
    };
    std::vector<int> cameFrom(rows * columns, -1);
    std::vector<Keystroke> moveInto(rows * columns);
    std::deque<FieldCell> queue{from};
    cameFrom[index(from)] = index(from);
    const std::array<std::pair<Keystroke, FieldCell>, 4> steps = {
        {{kUp, {-1, 0}}, {kDown, {1, 0}}, {kLeft, {0, -1}}, {kRight, {0, 1}}}};
    while (!queue.empty()) {
        const FieldCell c = queue.front();
        queue.pop_front();
        if (c == to) break;
        for (const auto& [key, delta] : steps) {
            const FieldCell n{static_cast<int16_t>(c.row + delta.row),
                              static_cast<int16_t>(c.column + delta.column)};
            if (n.row < kFieldTopRow || n.row > kFieldBottomRow || n.column < kFieldLeftColumn ||
                n.column > kFieldRightColumn || blocked(n) || cameFrom[index(n)] >= 0)
                continue;
            cameFrom[index(n)] = index(c);
            moveInto[index(n)] = key;
            queue.push_back(n);
        }
    }
    std::vector<Keystroke> keys;
    for (int i = index(to); i != index(from); i = cameFrom[i]) keys.push_back(moveInto[i]);
    std::reverse(keys.begin(), keys.end());
    return keys;
}

// Every item in the order that makes the walk shortest, then onto the monster.
inline std::vector<Keystroke> planField(FieldCell hero, std::vector<FieldCell> items) {
    std::sort(items.begin(), items.end(), [](FieldCell a, FieldCell b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::optional<std::vector<Keystroke>> best;
    do {
        std::vector<Keystroke> keys;
        FieldCell at = hero;
        for (const FieldCell item : items) {
            const auto leg = walk(at, item);
            keys.insert(keys.end(), leg.begin(), leg.end());
            at = item;
        }
        std::vector<Keystroke> shortest;
        for (const FieldCell monster : monsterCells) {
            auto leg = walk(at, monster);
            if (shortest.empty() || leg.size() < shortest.size()) shortest = leg;
        }
        keys.insert(keys.end(), shortest.begin(), shortest.end());
        if (!best || keys.size() < best->size()) best = keys;
    } while (std::next_permutation(items.begin(), items.end(), [](FieldCell a, FieldCell b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    }));
    return *best;
}

// The hero's cell, when the screen is a playing field.
inline std::optional<FieldCell> heroCellOn(const DisplayState& d) {
    if (d.mode != 12) return std::nullopt;
    for (int r = kFieldTopRow; r <= kFieldBottomRow; ++r)
        for (int c = kFieldLeftColumn; c <= kFieldRightColumn; ++c)
            if (d.printedCharacter(r, c) == kHeroGlyph)
                return FieldCell{static_cast<int16_t>(r), static_cast<int16_t>(c)};
    return std::nullopt;
}

inline std::vector<FieldCell> itemCellsOn(const DisplayState& d) {
    std::vector<FieldCell> cells;
    for (int r = kFieldTopRow; r <= kFieldBottomRow; ++r)
        for (int c = kFieldLeftColumn; c <= kFieldRightColumn; ++c) {
            const uint8_t code = d.printedCharacter(r, c);
            if (std::find(kItemGlyphs.begin(), kItemGlyphs.end(), code) != kItemGlyphs.end())
                cells.push_back({static_cast<int16_t>(r), static_cast<int16_t>(c)});
        }
    return cells;
}

}  // namespace vq::testing
