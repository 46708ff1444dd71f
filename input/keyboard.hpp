#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vq {

// What the keyboard layer delivers for one key: character code and PC scan code.
// Character 0 (or 0xE0 from the separate cursor keys) marks an extended key.
struct Keystroke {
    uint8_t character = 0;
    uint8_t scanCode = 0;
    bool operator==(const Keystroke&) const = default;
    bool isExtended() const { return character == 0 || character == 0xE0; }
};

// The keyboard's first-in-first-out buffer plus the key-down notification that
// ends pauses. Filled by the host, emptied only by reading.
class KeyboardQueue {
public:
    static constexpr int kCapacity = 15;

    // A key went down. Modifiers alone bring no keystroke but still count.
    void keyDown(std::optional<Keystroke> stroke);

    bool take(Keystroke& stroke);
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    void clear() { head_ = count_ = 0; }

    // Counts every key going down; a pause ends when it changes.
    uint64_t keyDownCount() const { return keyDowns_; }

private:
    std::array<Keystroke, kCapacity> strokes_{};
    int head_ = 0;
    int count_ = 0;
    uint64_t keyDowns_ = 0;
};

// Is this extended scan code one the keyboard knows (and pollKey reports)?
bool isKnownExtendedKey(uint8_t scanCode);

// The key string of a keystroke: one character, character 0 plus the scan code,
// or "" for an unknown extended key.
std::string keyStringOf(Keystroke stroke);

}  // namespace vq
