#pragma once

#include <optional>

#include "input/keyboard.hpp"

namespace vq {

// A PC keyboard's power-on typematic repeat of the last key pressed: after half a
// second, 10.9 a second. The hosts replace the window system's or the browser's
// own repeat with it, so a held key repeats the same everywhere.
template <typename KeyId>
class KeyRepeat {
public:
    static constexpr double kDelay = 0.5;
    static constexpr double kInterval = 1.0 / 10.9;

    void start(KeyId key, Keystroke stroke, double now) {
        active_ = true;
        key_ = key;
        stroke_ = stroke;
        next_ = now + kDelay;
    }
    void stop() { active_ = false; }
    void released(KeyId key) {
        if (active_ && key == key_) active_ = false;
    }

    bool active() const { return active_; }
    double nextTime() const { return next_; }

    // The repeated keystroke, once it is due. A look a little late keeps the
    // rate; a game that stopped looking for a while gets one repeat, not a burst,
    // and the next an interval after it.
    std::optional<Keystroke> due(double now) {
        if (!active_ || now < next_) return std::nullopt;
        next_ += kInterval;
        if (next_ <= now) next_ = now + kInterval;
        return stroke_;
    }

private:
    bool active_ = false;
    KeyId key_{};
    Keystroke stroke_;
    double next_ = 0;
};

}  // namespace vq
