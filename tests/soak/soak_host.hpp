#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/host.hpp"
#include "display/display_state.hpp"
#include "input/keyboard.hpp"
#include "play/level_state.hpp"

namespace vq::soak {

// How a run of the soak plays: random keys from the credits on, or a bot that
// walks each field over its items to the monster and presses random keys elsewhere.
enum class Player { RandomKeys, FieldBot };

struct RunPlan {
    Player player = Player::RandomKeys;
    bool breaks = false;    // Esc and Ctrl+Break come now and then
    uint64_t keys = 0;      // the run is cut off after this many keys
    double startClock = 0;  // seconds since midnight
};

// The run was cut off after its keys: not a fault.
struct RunOver {};

// A fault the soak found: the game stopped waiting for keys.
struct Hang : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A host with a virtual clock whose keys come from a seeded generator as the game
// asks for them; it throws RunOver when the run's keys are spent and Hang when
// the game goes too long, in virtual time or in calls, without waiting for a key.
class SoakHost : public Host {
public:
    // memory gives the live heap in megabytes; it is looked at every 256 keys.
    SoakHost(const RunPlan& plan, std::mt19937_64& random, double (*memory)());

    void attach(const DisplayState& display, KeyboardQueue& keyboard) override;
    double seconds() override { return now_; }
    TimeOfDay timeOfDay() override;
    void pump() override;
    void waitUntil(double t) override;
    void idleForKey() override;

    uint64_t keysSent() const { return keysSent_; }
    double virtualSeconds() const { return now_; }
    int fieldsEntered() const { return fieldsEntered_; }
    int fieldsWalked() const { return fieldsWalked_; }
    // The most live heap seen while the game waited for a key.
    double peakLiveMegabytes() const { return peakLive_; }

private:
    struct PendingKey {
        double at;
        std::optional<Keystroke> stroke;
    };
    void decide();
    void queueRandomKey(double at);
    bool walkField(double at);
    void deliverDue();
    void noteProgress();

    RunPlan plan_;
    std::mt19937_64& random_;
    const DisplayState* display_ = nullptr;
    KeyboardQueue* keyboard_ = nullptr;
    double now_ = 0;
    std::deque<PendingKey> pending_;
    uint64_t keysSent_ = 0;
    double lastKeyWaitAt_ = 0;
    uint64_t callsSinceKeyWait_ = 0;
    double (*memory_)();
    double peakLive_ = 0;

    bool inField_ = false;
    std::vector<Keystroke> route_;
    int fieldsEntered_ = 0;
    int fieldsWalked_ = 0;
};

}  // namespace vq::soak
