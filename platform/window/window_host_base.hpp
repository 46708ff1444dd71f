#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "base/host.hpp"
#include "display/screen_image.hpp"
#include "input/keyboard.hpp"
#include "platform/gamepad_keys.hpp"
#include "platform/key_loop_watch.hpp"
#include "platform/key_repeat.hpp"
#include "platform/pc_keyboard.hpp"
#include "platform/shown_frame.hpp"
#include "platform/window/frame_stats.hpp"
#include "platform/window/speaker_keeper.hpp"
#include "platform/window/window_options.hpp"

namespace vq {

// What the SDL window and the Win32 window share: the clock and --clock; frames
// shown only when the picture changed, at most once a refresh while the game
// draws, at once when it waits; waits that sleep until the next real deadline
// (a key, a key repeat, a blink, a frame held back), or give a loop that works
// between its polls its turn back; keys through the PC key model with the PC's
// typematic repeat and the layout's typed characters; Alt+Enter and Ctrl+F5;
// the speaker keeper; --frame-stats. Each window adds its events, how a frame
// goes out, and how it sleeps.
class WindowHostBase : public Host {
public:
    void attach(const DisplayState& display, KeyboardQueue& keyboard) final;
    void attachTones(const ToneQueue* tones) final;
    double seconds() final;
    TimeOfDay timeOfDay() final;
    void pump() final;
    void waitUntil(double t) final;
    void idleForKey() final;
    void resumeClockAt(double seconds) final;

protected:
    // No deadline: sleep until the window system has something.
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    WindowHostBase(const WindowOptions& options, std::unique_ptr<SpeakerDevice> speaker);

    const WindowOptions& options() const { return options_; }
    // seconds() without telling the watch the game read the clock.
    double elapsed() const;

    // Once the window is open: its refresh, then the sound.
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    void startSound();
    // As the window closes: the sound first, --frame-stats's line last.
    void stopSound();
    void sayFrameStats() const;

    // The keys the window keeps for itself (Alt+Enter, Ctrl+F5).
    enum class WindowKey { Other, Enter, F5 };
    // A key went down in the window: false when there is nothing more to do with
    // it, as for the window system's own repeat (the PC's typematic repeat
    // replaces it) and the window's own keys (done here).
    bool keyGoesDown(bool windowRepeat, WindowKey key, bool alt, bool ctrl);
    // Then what the PC key model made of it; repeatId names the key as its
    // release does.
    void pcKeyPressed(const PcKeyDown& down, int32_t repeatId);
    void keyReleased(int32_t repeatId) { repeat_.released(repeatId); }
    // A key the PC keyboard has no place for went down (a layout's extra key, a
    // character sent with no key at all): a character it types next reaches the
    // game as the key that types it on the layout (scanCodeTyping); one that
    // types nothing is a key that went down with no keystroke.
    void placelessKeyPressed(int32_t repeatId, bool repeats);
    // A character the layout typed; a key that went down just before it is its key.
    void typed(char32_t character);
    // A character that comes with no key of its own (an input method's): it
    // reaches the game as typed on the layout, and does not repeat.
    void typedWithoutKey(char32_t character);
    // The scan code of the key that types the character on the player's layout,
    // or on a US layout; 0 for none, as the PC gives a character typed by its code.
    virtual uint8_t scanCodeTyping(char32_t character) const;
    // The typed characters that come now are a repeat's or a host key's, not the game's.
    bool typingDropped() const { return dropTyped_; }
    void padKeysChanged(const GamepadKeys::Changes& changes);
    void focusChanged(bool focused);
    // The window lost its picture, or may have: the next frame is put whole.
    void redrawWhole() { forcePresent_ = true; }

private:
    // Takes what the window system has (keys through the calls above); throws
    // ProgramExit when the window went.
    virtual void handleWindowEvents() = 0;
    // whole: the window lost its picture, or may have; otherwise only what
    // changed since the last frame need be put.
    virtual void showFrame(const IndexedImage& image, bool whole) = 0;
    virtual void toggleFullscreen() = 0;
    // The path the screenshot was saved as, or empty with why.
    virtual std::string saveScreenshot(const DisplayState& display, bool blinkOn,
                                       std::string& error) = 0;
    virtual TimeOfDay localTimeOfDay() = 0;
    // Sleeps until the deadline (kNever: until an event) or an event.
    virtual void sleepUntil(double deadline) = 0;
    // When the window must next look at something of its own (a gamepad); kNever: never.
    virtual double nextOwnLook(double now) const {
        (void)now;
        return kNever;
    }

    void handleEvents();
    void finishPendingKey();
    void deliver(std::optional<Keystroke> stroke);
    void updateMute();

    // gameHasRun: the game has had its turn since the last key came, so a key
    // that still shows no change changed nothing (for --frame-stats).
    void presentIfDue(bool gameWaits, bool gameHasRun);
    bool presentPending() const;
    double nextBlinkFlip(double now) const;

    WindowOptions options_;
    SpeakerKeeper audio_;
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;
    const std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point start_ = opened_;  // the run's time zero

    ShownFrame shown_;
    IndexedImage image_;
    uint64_t checkedVersion_ = ~uint64_t{0};
    bool forcePresent_ = true;
    bool textBlinks_ = false;
    bool shownBlinkOn_ = true;
    double presentCost_ = 0;  // seconds the last present took
    double lastCheck_ = -1e9;
    uint64_t downsAtCheck_ = 0;
    bool startedWaiting_ = true;
    double frameInterval_ = 1.0 / 60.0;

    // A key whose character the layout's typed text brings, just after it.
    std::optional<uint8_t> pendingScanCode_;
    int32_t pendingKey_ = 0;
    bool pendingPlaceless_ = false;  // its scan code is the character's own key
    bool pendingRepeats_ = true;
    bool dropTyped_ = true;
    // Keys by the window's own names for them (a gamepad's above kPadKeyIdBase).
    KeyRepeat<int32_t> repeat_;

    bool focused_ = true;
    KeyLoopWatch keyLoop_;

    FrameStats frameStats_;  // for --frame-stats
};

}  // namespace vq
