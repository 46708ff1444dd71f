/*
 * Notes the first stop signal in a lock-free atomic and, outside Windows, writes a byte to a pipe
 * so that a wait polling its read end wakes. Ordinary code then finds the number through
 * stopSignal, or has throwIfStopRequested turn it into an exception. catchStopSignals makes the
 * pipe before it installs the handlers, so a handler never meets half-set descriptors.
 */
#include "platform/stop_signal.hpp"

#include <atomic>
#include <csignal>
#include <initializer_list>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vq {

namespace {

std::atomic<int> stopAsked{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

#if !defined(_WIN32)
int wakeRead = -1;
int wakeWrite = -1;

// Only what is safe in a signal handler: an atomic store and a write.
void noteStop(int signal) {
    int none = 0;
    // Only the change from 0 succeeds, so the first signal is kept: SIGINT followed by SIGTERM
    // still reads as SIGINT.
    stopAsked.compare_exchange_strong(none, signal);
    if (wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
    }
}

void makeWakePipe() {
    int ends[2];
    if (pipe(ends) != 0) return;
    // Non-blocking matters at both ends: the handler's write must not hang on a full pipe, and
    // clearStopForTest reads until the pipe is empty, where a blocking read would wait for ever.
    for (const int end : ends) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
}
#else
void noteStop(int signal) {
    int none = 0;
    stopAsked.compare_exchange_strong(none, signal);
}
#endif

}  // namespace

void catchStopSignals() {
#if !defined(_WIN32)
    // A later call keeps the pipe but arms the handlers again.
    if (wakeRead < 0) makeWakePipe();
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal finds the default action again.
    // SA_RESTART: a read or write under way carries on; the host stops after it.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaction(signal, &action, nullptr);
#else
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, noteStop);
#endif
}

int stopSignal() {
    return stopAsked.load(std::memory_order_relaxed);
}

const char* stopSignalName(int signal) {
    switch (signal) {
#if !defined(_WIN32)
        case SIGHUP:
            return "SIGHUP";
        case SIGQUIT:
            return "SIGQUIT";
#endif
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

int stopWakeDescriptor() {
#if !defined(_WIN32)
    return wakeRead;
#else
    return -1;
#endif
}

void throwIfStopRequested() {
    if (const int signal = stopSignal(); signal != 0) throw StopRequested{signal};
}

void requestStopForTest(int signal) {
    noteStop(signal);
}

void clearStopForTest() {
    stopAsked = 0;
#if !defined(_WIN32)
    char drained[16];
    while (wakeRead >= 0 && read(wakeRead, drained, sizeof drained) > 0) {
    }
#endif
}

}  // namespace vq
