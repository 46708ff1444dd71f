#include "platform/stop_signal.hpp"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>

#include "display/display_state.hpp"
#include "input/keyboard.hpp"
#include "platform/headless/headless_host.hpp"

namespace vq {
namespace {

class StopSignal : public ::testing::Test {
protected:
    void SetUp() override { clearStopForTest(); }
    void TearDown() override {
        clearStopForTest();
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) std::signal(signal, SIG_DFL);
    }
};

bool wakeIsReadable() {
    pollfd wake{stopWakeDescriptor(), POLLIN, 0};
    return poll(&wake, 1, 0) == 1 && (wake.revents & POLLIN) != 0;
}

// The handler only takes note: the first signal is the one reported, the wait's
// descriptor wakes, and the stop is thrown where a host looks for it.
TEST_F(StopSignal, TheFirstSignalIsNotedAndWakesTheWait) {
    catchStopSignals();
    ASSERT_GE(stopWakeDescriptor(), 0);
    EXPECT_FALSE(wakeIsReadable());
    EXPECT_NO_THROW(throwIfStopRequested());
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    EXPECT_EQ(stopSignal(), SIGHUP);
    EXPECT_TRUE(wakeIsReadable());
    try {
        throwIfStopRequested();
        FAIL() << "no stop thrown";
    } catch (const StopRequested& stop) {
        EXPECT_EQ(stop.signal, SIGHUP);
        EXPECT_EQ(stopExitStatus(stop.signal), 129);
    }
    EXPECT_STREQ(stopSignalName(SIGQUIT), "SIGQUIT");
}

// After the first signal of a kind the default action is back, so a run that
// cannot reach its host again still ends on the second.
TEST_F(StopSignal, TheSecondSignalOfAKindFindsTheDefaultAction) {
    catchStopSignals();
    std::raise(SIGINT);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_DFL);
}

TEST_F(StopSignal, TheHeadlessHostStopsAtItsNextCall) {
    std::string error;
    auto script = parseScript("wait 1\nend\n", error);
    ASSERT_TRUE(script) << error;
    HeadlessHost host(std::move(*script), ".", ".");
    DisplayState display;
    KeyboardQueue keyboard;
    host.attach(display, keyboard);
    host.pump();
    requestStopForTest(SIGTERM);
    EXPECT_THROW(host.pump(), StopRequested);
    EXPECT_THROW(host.waitUntil(0.5), StopRequested);
    EXPECT_THROW(host.idleForKey(), StopRequested);
}

}  // namespace
}  // namespace vq
