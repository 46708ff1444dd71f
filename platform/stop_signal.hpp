#pragma once

namespace vq {

// Asking the program to stop from outside (SIGTERM, SIGINT, SIGHUP, SIGQUIT;
// on Windows SIGINT and SIGTERM) never ends it where it stands. The handler
// only notes the signal and wakes the window's wait; every host looks at the
// note at its next call and throws StopRequested, so the run unwinds through
// its normal clean-up: the demo recorded so far is written, temporaries are
// discarded, the window is closed, and main ends with 128 + the signal's
// number. A second signal of the same kind ends the program at once, for a
// run that cannot get back to its host.
void catchStopSignals();

// The signal that asked for a stop, or 0.
int stopSignal();
inline bool stopRequested() {
    return stopSignal() != 0;
}
// "SIGTERM" and so on.
const char* stopSignalName(int signal);

// Readable from the moment a stop is asked for, for a wait to poll beside its
// own descriptors; -1 where there is none (then a wait must look now and then).
int stopWakeDescriptor();

// Thrown by a host at its first call after a stop was asked for.
struct StopRequested {
    int signal = 0;
};
void throwIfStopRequested();
// The exit status of a run a signal stopped, as a shell reports one it ended.
inline int stopExitStatus(int signal) {
    return 128 + signal;
}

// Tests ask for a stop without a signal.
void requestStopForTest(int signal);
void clearStopForTest();

}  // namespace vq
