// vq_soak: random key scripts and a field-walking bot through the whole game, for
// a bounded time or number of keys. Fails on a hang, on growth of the live heap
// over the runs, and (in the sanitizer build) on any sanitizer report.
//
//   vq_soak [--seconds S] [--keys N] [--seed X]
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/player_choices.hpp"
#include "app/run_game.hpp"
#include "game/machine.hpp"
#include "soak/soak_host.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VQ_SOAK_ASAN 1
#endif
#ifdef VQ_SOAK_ASAN
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace vq;
using namespace vq::soak;

// A kilobyte figure from /proc/self/status ("VmHWM", "VmRSS"); 0 when unknown.
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return 0;
}

// What the runs have left allocated: exact under AddressSanitizer (its quarantine
// of freed blocks not counted), the resident size otherwise.
double liveMegabytes() {
#ifdef VQ_SOAK_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1e6;
#else
    return static_cast<double>(statusKilobytes("VmRSS")) / 1e3;
#endif
}

struct Totals {
    uint64_t runs = 0, keys = 0, botRuns = 0, breakingRuns = 0;
    int fieldsEntered = 0, fieldsWalked = 0;
    double virtualSeconds = 0;
};

RunPlan planRun(std::mt19937_64& random) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    RunPlan plan;
    plan.player = chance(random) < 0.35 ? Player::FieldBot : Player::RandomKeys;
    plan.breaks = chance(random) < 0.2;
    plan.keys = 200 + static_cast<uint64_t>(chance(random) * 4000);
    plan.startClock = std::floor(chance(random) * 86400.0 * 100.0) / 100.0;
    return plan;
}

// One run from its start to the game's end or the run's last key.
double playRun(const RunPlan& plan, std::mt19937_64& random, Totals& totals) {
    SoakHost host(plan, random, liveMegabytes);
    {
        Machine machine(host);
        GameState game;
        PlayerChoices choices;
        if (plan.player == Player::FieldBot) {
            choices.startLevel = 1 + static_cast<int>(random() % 5);
            choices.stepBudget = 255;
            choices.soundOn = random() % 2 == 0;
        }
        try {
            runGame(machine, game, firstScreen(game, choices), choices);
        } catch (const RunOver&) {
        }
    }
    ++totals.runs;
    totals.keys += host.keysSent();
    totals.virtualSeconds += host.virtualSeconds();
    totals.fieldsEntered += host.fieldsEntered();
    totals.fieldsWalked += host.fieldsWalked();
    if (plan.player == Player::FieldBot) ++totals.botRuns;
    if (plan.breaks) ++totals.breakingRuns;
    return host.peakLiveMegabytes();
}

int usage() {
    std::fprintf(stderr, "usage: vq_soak [--seconds S] [--keys N] [--seed X]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    uint64_t mostKeys = UINT64_MAX;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        char* end = nullptr;
        const char* value = argv[++i];
        if (a == "--seconds") {
            seconds = std::strtod(value, &end);
        } else if (a == "--keys") {
            mostKeys = std::strtoull(value, &end, 10);
        } else if (a == "--seed") {
            seed = std::strtoull(value, &end, 10);
        } else {
            return usage();
        }
        if (end == value || *end != '\0') return usage();
    }

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    Totals totals;
    std::vector<double> live;  // the most live heap of each run, while it played
    while (elapsed() < seconds && totals.keys < mostKeys) {
        // Each run has its own seed, so a failing one can be played again alone.
        const uint64_t runSeed = seed * 1000003 + totals.runs;
        std::mt19937_64 random(runSeed);
        const RunPlan plan = planRun(random);
        try {
            live.push_back(playRun(plan, random, totals));
        } catch (const Hang& hang) {
            std::fprintf(stderr, "soak: run %llu (seed %llu): %s\n",
                         static_cast<unsigned long long>(totals.runs),
                         static_cast<unsigned long long>(runSeed), hang.what());
            return 1;
        }
    }
    const double wall = elapsed();

    // The live heap of the later runs must not have grown past that of the early
    // runs: a few runs settle the caches, after that it stays flat.
    double early = 0, late = 0;
    const size_t quarter = live.size() / 4;
    for (size_t i = 0; i < live.size(); ++i) {
        if (i < std::max<size_t>(quarter, 1)) early = std::max(early, live[i]);
        if (i >= live.size() - std::max<size_t>(quarter, 1)) late = std::max(late, live[i]);
    }
#ifdef VQ_SOAK_ASAN
    const double allowedGrowth = 1.0;
#else
    const double allowedGrowth = 16.0;  // the resident size moves with the allocator
#endif
    std::printf(
        "soak: %llu runs (%llu with the field bot, %llu with Esc and Ctrl+Break), %llu keys in "
        "%.1f s: %.0f keys/s, %.1f virtual hours; fields entered %d, walked to the monster %d\n"
        "soak: peak memory %.1f MB; most live heap in the first quarter of the runs %.2f MB, in "
        "the last %.2f MB\n",
        static_cast<unsigned long long>(totals.runs),
        static_cast<unsigned long long>(totals.botRuns),
        static_cast<unsigned long long>(totals.breakingRuns),
        static_cast<unsigned long long>(totals.keys), wall, totals.keys / wall,
        totals.virtualSeconds / 3600.0, totals.fieldsEntered, totals.fieldsWalked,
        statusKilobytes("VmHWM") / 1e3, early, late);
    if (live.size() >= 8 && late > early + allowedGrowth) {
        std::fprintf(stderr, "soak: the live memory grew from %.2f MB to %.2f MB over the runs\n",
                     early, late);
        return 1;
    }
    if (totals.fieldsEntered > 0 && totals.fieldsWalked == 0) {
        std::fprintf(stderr, "soak: the bot entered %d fields and walked none to the monster\n",
                     totals.fieldsEntered);
        return 1;
    }
    return 0;
}
