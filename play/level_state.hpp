#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vq {

// The five items, in the order they are placed on the field.
enum class ItemKind { Life, Dagger, Spells, Sword, Armor };

inline constexpr int kItemKinds = 5;

// The glyph each item is printed with, in ItemKind order.
inline constexpr std::array<uint8_t, kItemKinds> kItemGlyphs = {3, 6, 15, 157, 237};

inline constexpr uint8_t kHeroGlyph = 1;
inline constexpr int kHeroColor = 10;

// A text cell of the field, 1-based.
struct FieldCell {
    int16_t row = 0;
    int16_t column = 0;
    bool operator==(const FieldCell&) const = default;
};

inline constexpr FieldCell kHeroStartCell = {2, 2};

// The walkable cells lie inside the frame of rows 1 and 23, columns 1 and 80.
inline constexpr int kFieldTopRow = 2;
inline constexpr int kFieldBottomRow = 22;
inline constexpr int kFieldLeftColumn = 2;
inline constexpr int kFieldRightColumn = 79;

// The hero meets the monster on this 2 x 2 block, under its head at (500, 300).
inline constexpr std::array<FieldCell, 4> monsterCells = {FieldCell{19, 63}, FieldCell{19, 64},
                                                          FieldCell{20, 63}, FieldCell{20, 64}};

// The working state of one field. Numbers are single precision as the game keeps them.
struct LevelState {
    float life = 0;
    float dagger = 0;
    float spells = 0;
    float sword = 0;
    float armor = 0;
    float stepsLeft = 0;
    float heroRow = 0;
    float heroCol = 0;
    std::string lastKey;
    std::array<FieldCell, kItemKinds> itemCells{};

    FieldCell& itemCell(ItemKind kind) { return itemCells[static_cast<size_t>(kind)]; }
    const FieldCell& itemCell(ItemKind kind) const { return itemCells[static_cast<size_t>(kind)]; }
    bool holdsAllItems() const;
    bool heroIsOn(FieldCell cell) const;
    bool heroIsOnMonster() const;
};

}  // namespace vq
