// Any bytes given as a headless script either are refused with a message naming
// the line, or run: the game plays them on the headless host, each run held to a
// few minutes of virtual time, and stops with a status and a message of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/run_game.hpp"
#include "game/machine.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/headless/script.hpp"

namespace {

// Enough for the credits, a question or two and a field; waits in a script are
// skipped cheaply while the game idles, so this bounds a run's cost.
constexpr double kVirtualSecondsBudget = 180.0;

struct BudgetSpent {};

class BudgetedHost : public vq::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    void waitUntil(double t) override {
        HeadlessHost::waitUntil(t);
        check();
    }
    void idleForKey() override {
        HeadlessHost::idleForKey();
        check();
    }

private:
    void check() {
        if (seconds() > kVirtualSecondsBudget) throw BudgetSpent{};
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script =
        vq::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.rfind("script line ", 0) != 0) __builtin_trap();
        return 0;
    }
    // Shots go nowhere: the folder cannot be made, so a shot is a reported failure.
    BudgetedHost host(std::move(*script), "/dev/null/shots", "/nonexistent");
    try {
        vq::Machine machine(host);
        vq::GameState game;
        host.finish(vq::runGame(machine, game));
    } catch (const vq::HeadlessStop& stop) {
        if (stop.status != 0 && stop.message.rfind("script line ", 0) != 0) __builtin_trap();
    } catch (const BudgetSpent&) {
    }
    return 0;
}
