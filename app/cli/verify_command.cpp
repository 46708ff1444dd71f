#include "app/cli/verify_command.hpp"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <system_error>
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

// Verifies one file; empty when there was not the memory for it.
std::optional<RunSummary> verifyIfMemoryAllows(const std::string& file) {
    try {
        return verifyDemo(file);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// Verifies the files on up to `jobs` threads and hands each summary to `print`
// in the files' order, as soon as it and all before it are done. A print that
// returns false (its output is gone) ends the work: no file after it is
// verified. The work goes on with the threads there are: one that cannot be
// started, or that runs out of memory, leaves its files to the others and at
// last to this thread. False when even this one alone had not the memory for a file.
template <typename Print>
bool verifyInOrder(const std::vector<std::string>& files, unsigned jobs, Print print) {
    std::vector<std::optional<RunSummary>> done(files.size());
    std::vector<char> handedBack(files.size(), 0);  // its worker ran out of memory
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<size_t> nextFile{0};
    std::vector<std::thread> workers;
    std::vector<char> ended;  // each worker's, once it takes no more files
    unsigned working = 0;
    auto work = [&](size_t self) {
        for (size_t i = nextFile++; i < files.size(); i = nextFile++) {
            std::optional<RunSummary> summary = verifyIfMemoryAllows(files[i]);
            const std::lock_guard lock(mutex);
            if (!summary) {
                handedBack[i] = 1;
                break;
            }
            done[i] = std::move(summary);
            finished.notify_all();
        }
        const std::lock_guard lock(mutex);
        ended[self] = 1;
        --working;
        finished.notify_all();
    };
    // One at a time needs no thread, nor a build that has them (WebAssembly's).
    if (jobs > 1) {
        workers.reserve(jobs);
        ended.assign(jobs, 0);
    }
    for (unsigned k = 0; jobs > 1 && k < jobs; ++k) {
        const std::lock_guard lock(mutex);
        try {
            workers.emplace_back(work, k);
            ++working;
        } catch (const std::system_error&) {
            break;  // no more threads to be had
        }
    }
    // The workers that have ended give back their stacks.
    const auto joinEnded = [&](std::unique_lock<std::mutex>& lock) {
        for (size_t k = 0; k < workers.size(); ++k) {
            if (!ended[k] || !workers[k].joinable()) continue;
            lock.unlock();
            workers[k].join();
            lock.lock();
        }
    };
    bool enoughMemory = true;
    for (size_t i = 0; i < files.size() && enoughMemory; ++i) {
        std::unique_lock lock(mutex);
        // A file no worker will do is done here.
        finished.wait(lock, [&] { return done[i] || handedBack[i] || working == 0; });
        std::optional<RunSummary> summary = std::move(done[i]);
        done[i].reset();
        while (!summary) {
            joinEnded(lock);
            const unsigned others = working;
            lock.unlock();
            summary = verifyIfMemoryAllows(files[i]);
            lock.lock();
            if (summary) break;
            // Out of memory here too: once no worker is left, so it stays.
            if (others == 0) {
                enoughMemory = false;
                break;
            }
            finished.wait(lock, [&] { return working < others; });
        }
        lock.unlock();
        if (!summary || !print(*summary)) break;
    }
    nextFile = files.size();  // the files still waiting, if any, are left alone
    for (std::thread& worker : workers)
        if (worker.joinable()) worker.join();
    return enoughMemory;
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
    const bool enoughMemory = verifyInOrder(files, threads, [&](const RunSummary& summary) {
        allValid = allValid && summary.valid();
        const std::string block = json ? summaryJson(summary) : summaryText(summary);
        // Each block goes out as soon as it is known, so a reader that has gone
        // (a closed pipe) stops the work at once.
        return putStandardOutput(block);
    });
    if (!enoughMemory) {
        std::fprintf(stderr, "vardenquest verify: out of memory\n");
        return 1;
    }
    return allValid ? 0 : 2;
}

}  // namespace vq
