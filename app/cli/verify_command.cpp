#include "app/cli/verify_command.hpp"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "app/cli/demo_verifier.hpp"
#include "app/cli/standard_output.hpp"
#include "base/printable_text.hpp"

namespace vq {

namespace {

int verifyUsage(const std::string& message) {
    std::fprintf(stderr,
                 "vardenquest verify: %s\nTry 'vardenquest verify --help' for more information.\n",
                 printableText(message).c_str());
    return 2;
}

void printVerifyHelp() {
    std::printf(
        "Usage: vardenquest verify [OPTION]... FILE...\n"
        "Replay each demo headless as fast as it goes and tell, for each, whether it is\n"
        "a valid demo of this version, how its run ended, its settings, for each level\n"
        "reached the tries, deaths and steps and when it was won, the game time from the\n"
        "first key after the credits to the end, and a digest of the final screen.\n"
        "The files are verified side by side; the blocks come in the files' order.\n"
        "\n"
        "  --json          one JSON object a line for each file (see docs/demos.md)\n"
        "  --jobs N        verify N files at a time (default: one for each core)\n"
        "  --              the rest are files, even when they begin with '-'\n"
        "  --help          show this help and exit\n"
        "\n"
        "Exit status: 0 when every file is a valid demo, 2 when any is not (its block\n"
        "says why: \"demo line N: ...\").\n");
}

// Verifies the files on `jobs` threads and hands each summary to `print` in the
// files' order, as soon as it and all before it are done. A print that returns
// false (its output is gone) ends the work: no file after it is verified.
template <typename Print>
void verifyInOrder(const std::vector<std::string>& files, unsigned jobs, Print print) {
    // One at a time needs no thread, nor a build that has them (WebAssembly's).
    if (jobs <= 1) {
        for (const std::string& file : files)
            if (!print(verifyDemo(file))) return;
        return;
    }
    std::vector<std::optional<RunSummary>> done(files.size());
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<size_t> nextFile{0};
    auto work = [&] {
        for (size_t i = nextFile++; i < files.size(); i = nextFile++) {
            RunSummary summary = verifyDemo(files[i]);
            const std::lock_guard lock(mutex);
            done[i] = std::move(summary);
            finished.notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned k = 0; k < jobs; ++k) workers.emplace_back(work);
    for (size_t i = 0; i < files.size(); ++i) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done[i].has_value(); });
        const RunSummary summary = std::move(*done[i]);
        done[i].reset();
        lock.unlock();
        if (!print(summary)) {
            nextFile = files.size();  // the files still waiting are left alone
            break;
        }
    }
    for (std::thread& worker : workers) worker.join();
}

}  // namespace

int runVerifyCommand(const std::vector<std::string>& args) {
    bool json = false;
    std::optional<unsigned> jobs;
    std::vector<std::string> files;
    bool optionsEnded = false;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
            files.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (!given.insert(a).second) {
            return verifyUsage(a + " is given twice");
        } else if (a == "--help") {
            printVerifyHelp();
            return 0;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--jobs") {
            unsigned n = 0;
            const std::string text = i + 1 < args.size() ? args[++i] : "";
            const auto result = std::from_chars(text.data(), text.data() + text.size(), n);
            if (text.empty() || result.ec != std::errc{} ||
                result.ptr != text.data() + text.size() || n < 1 || n > 1024)
                return verifyUsage("--jobs needs a whole number from 1 to 1024");
            jobs = n;
        } else {
            return verifyUsage("unknown option '" + quotedInput(a) + "'");
        }
    }
    if (files.empty()) return verifyUsage("no demo file given");
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads =
        static_cast<unsigned>(std::min<size_t>(jobs.value_or(cores), files.size()));
    bool allValid = true;
    verifyInOrder(files, threads, [&](const RunSummary& summary) {
        allValid = allValid && summary.valid();
        const std::string block = json ? summaryJson(summary) : summaryText(summary);
        // Each block goes out as soon as it is known, so a reader that has gone
        // (a closed pipe) stops the work at once.
        return putStandardOutput(block);
    });
    return allValid ? 0 : 2;
}

}  // namespace vq
