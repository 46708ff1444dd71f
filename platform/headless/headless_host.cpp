#include "platform/headless/headless_host.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

#include "base/printable_text.hpp"
#include "display/cp437.hpp"
#include "display/display_state.hpp"
#include "display/screen_image.hpp"
#include "display/screen_text.hpp"
#include "formats/file_path.hpp"
#include "formats/golden_image.hpp"
#include "formats/png_file.hpp"
#include "input/keyboard.hpp"
#include "platform/headless/shot_files.hpp"
#include "platform/stop_signal.hpp"
#include "platform/time_of_day.hpp"

namespace vq {

namespace {

// A game that polls in a loop without waiting still lets this much time pass.
constexpr double kPollIdleSeconds = 0.01;
// idle gives up on a game that redraws its screen on every pass without waiting.
constexpr int kMaxUnsettledPasses = 10000;

}  // namespace

HeadlessHost::HeadlessHost(Script script, std::string outputFolder, std::string scriptFolder,
                           RunOutputs* outputs)
    : script_(std::move(script)),
      outputFolder_(std::move(outputFolder)),
      scriptFolder_(std::move(scriptFolder)),
      shots_(outputs) {}

void HeadlessHost::attach(const DisplayState& display, KeyboardQueue& keyboard) {
    display_ = &display;
    keyboard_ = &keyboard;
}

TimeOfDay HeadlessHost::timeOfDay() {
    keyLoop_.gameActed();
    return timeOfDayAt(script_.startClock + (script_.clockFixed ? 0.0 : now_ - clockOrigin_));
}

void HeadlessHost::pump() {
    throwIfStopRequested();
    stopIfShotFailed();
    runScript(false);
}

double HeadlessHost::nextEventTime(double limit) const {
    if (next_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_];
        if (c.kind == ScriptCommand::Kind::Wait && started_)
            limit = std::min(limit, startedAt_ + c.seconds);
        if (c.kind == ScriptCommand::Kind::Type && typed_ > 0) limit = std::min(limit, typeDueAt_);
    }
    return limit;
}

void HeadlessHost::checkBudget(double next) {
    if (next_ >= script_.commands.size() || !started_) return;
    const ScriptCommand& c = script_.commands[next_];
    if ((c.kind == ScriptCommand::Kind::Idle || c.kind == ScriptCommand::Kind::End) &&
        next - startedAt_ > kScriptPatienceSeconds)
        fail(c, c.kind == ScriptCommand::Kind::Idle
                    ? "idle: the game did not wait for a key within 10 minutes"
                    : "end: the game did not end within 10 minutes");
}

void HeadlessHost::waitUntil(double t) {
    throwIfStopRequested();
    stopIfShotFailed();
    keyLoop_.gameActed();
    const uint64_t keysBefore = keysSent_;
    for (;;) {
        runScript(false);
        if (keysSent_ != keysBefore || now_ >= t) return;
        const double next = nextEventTime(t);
        checkBudget(next);
        now_ = next;
    }
}

// A polling loop asks for its first key before the pass has drawn what the
// player sees (the menu prints its cursor after the poll), so idle lets the game
// make passes at the same instant until one leaves the screen as it was: no
// virtual time goes by, and every field built afterwards keeps its seed. A pass
// that drew nothing leaves the display's version where it was and needs no
// compare; the screen is copied only once a pass has drawn, to tell a reprint of
// the same thing from a change.
bool HeadlessHost::settledForIdle() {
    if (display_ == nullptr || next_ >= script_.commands.size() ||
        script_.commands[next_].kind != ScriptCommand::Kind::Idle)
        return true;
    const bool samePlace = idleFrameCommand_ == next_;
    if (samePlace && display_->version == idleVersion_) return true;
    if (samePlace && idleFrameTaken_ && !idleFrame_.differsFrom(*display_, true)) {
        idleVersion_ = display_->version;
        return true;
    }
    if (!samePlace) unsettledPasses_ = 0;
    if (++unsettledPasses_ > kMaxUnsettledPasses)
        fail(script_.commands[next_], "idle: the screen still changes after " +
                                          std::to_string(kMaxUnsettledPasses) +
                                          " passes without a wait");
    idleFrameTaken_ = samePlace;
    if (idleFrameTaken_) idleFrame_.remember(*display_, true);
    idleVersion_ = display_->version;
    idleFrameCommand_ = next_;
    return false;
}

// A game that only polls for a key changes nothing until the script's next key
// or check, so a long wait costs a few passes, not one every 10 ms.
bool HeadlessHost::idleThroughWait(bool onlyPolling) const {
    if (!onlyPolling || next_ >= script_.commands.size()) return false;
    const ScriptCommand::Kind kind = script_.commands[next_].kind;
    return kind == ScriptCommand::Kind::Wait || kind == ScriptCommand::Kind::Type;
}

void HeadlessHost::idleForKey() {
    throwIfStopRequested();
    stopIfShotFailed();
    const bool onlyPolling = display_ != nullptr && keyLoop_.onlyPolling(*display_, *keyboard_);
    if (!settledForIdle()) return;
    ++keyWaits_;
    const uint64_t keysBefore = keysSent_;
    runScript(true);
    if (keysSent_ != keysBefore) return;
    const double next =
        nextEventTime(idleThroughWait(onlyPolling) ? std::numeric_limits<double>::infinity()
                                                   : now_ + kPollIdleSeconds);
    checkBudget(next);
    now_ = next;
}

void HeadlessHost::runScript(bool gameWantsKey) {
    const uint64_t keysBefore = keysSent_;
    while (next_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[next_];
        if (!started_) {
            started_ = true;
            startedAt_ = now_;
        }
        const bool waitingForKey = gameWantsKey && keysSent_ == keysBefore;
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                if (now_ < startedAt_ + c.seconds) return;
                break;
            case ScriptCommand::Kind::Idle:
                if (!waitingForKey) return;
                break;
            case ScriptCommand::Kind::End:
                if (waitingForKey) fail(c, "end: the game waits for a key instead of ending");
                return;
            case ScriptCommand::Kind::Type:
                if (typed_ > 0 && now_ < typeDueAt_) return;
                sendKey(c, *keyPressOfCharacter(c.text[typed_]));
                typeDueAt_ = now_ + kTypedKeySeconds;
                if (++typed_ < c.text.size()) return;
                typed_ = 0;
                break;
            default:
                execute(c);
                break;
        }
        ++next_;
        started_ = false;
    }
    waitForShots();
    throw HeadlessStop{0, ""};
}

void HeadlessHost::fail(const ScriptCommand& command, const std::string& why) {
    // A shot that failed on an earlier line is the first thing that went wrong.
    waitForShots();
    throw HeadlessStop{2,
                       "script line " + std::to_string(command.line) + ": " + printableText(why)};
}

// A shot is written while the game goes on, so its failure stops the run at the
// host's next call, with the shot's own line.
void HeadlessHost::stopIfShotFailed() {
    if (!shots_.failed() || shotFailureTold_) return;
    shotFailureTold_ = true;
    throw HeadlessStop{1, printableText(shots_.finish())};
}

void HeadlessHost::waitForShots() {
    shots_.finish();
    stopIfShotFailed();
}

std::string HeadlessHost::shotFailureUntold() {
    std::string failure = shots_.finish();
    if (failure.empty() || shotFailureTold_) return "";
    shotFailureTold_ = true;
    return printableText(failure);
}

// The keyboard's buffer holds 15 keys and loses the rest, as the game's did; a
// script that outruns the game is told so, once a line.
void HeadlessHost::sendKey(const ScriptCommand& command, const KeyPress& key) {
    if (key.stroke && keyboard_->size() == KeyboardQueue::kCapacity &&
        droppedKeyLine_ != command.line) {
        droppedKeyLine_ = command.line;
        std::fprintf(stderr,
                     "script line %d: a key was lost: the keyboard queue was full (%d keys)\n",
                     command.line, KeyboardQueue::kCapacity);
    }
    keyboard_->keyDown(key.stroke);
    ++keysSent_;
}

void HeadlessHost::execute(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::Kind::Key:
            sendKey(c, c.key);
            break;
        case ScriptCommand::Kind::Shot:
            shots_.take(*display_, outputFolder_, c.text,
                        "script line " + std::to_string(c.line) + ": shot: ");
            if (shotListener_) shotListener_(c.text);
            break;
        case ScriptCommand::Kind::Match: {
            const std::filesystem::path path =
                (pathOfUtf8(scriptFolder_) / pathOfUtf8(c.text)).lexically_normal();
            RgbImage actual;
            renderScreen(*display_, actual);
            if (const std::string why = checkGoldenImage(utf8OfPath(path), actual); !why.empty())
                fail(c, "match: " + why);
            break;
        }
        case ScriptCommand::Kind::Expect: {
            const DisplayState& d = *display_;
            const int rows = d.isGraphics() ? d.rows() : kTextRows;
            std::vector<char32_t> wanted;
            if (!decodeUtf8(c.text, wanted)) fail(c, "expect: the text is not UTF-8");
            if (c.row < 1 || c.row > rows || c.column < 1 ||
                static_cast<int64_t>(c.column) + static_cast<int64_t>(wanted.size()) - 1 >
                    d.columns())
                fail(c, "expect: the text does not fit the " + std::to_string(d.columns()) + "x" +
                            std::to_string(rows) + " grid at row " + std::to_string(c.row) +
                            ", column " + std::to_string(c.column));
            std::string found;
            bool same = true;
            for (size_t i = 0; i < wanted.size(); ++i) {
                const char32_t shown =
                    cp437ToUnicode(gridCharacter(d, c.row, c.column + static_cast<int>(i)));
                appendUtf8(found, shown);
                if (shown != wanted[i]) same = false;
            }
            if (!same)
                fail(c, "expect: found \"" + quotedInput(found) + "\" instead of \"" +
                            quotedInput(c.text) + "\"");
            break;
        }
        default:
            break;
    }
}

int HeadlessHost::finish(int gameStatus) {
    waitForShots();
    if (next_ < script_.commands.size() && script_.commands[next_].kind == ScriptCommand::Kind::End)
        ++next_;
    if (next_ < script_.commands.size())
        fail(script_.commands[next_],
             "the game has already ended (status " + std::to_string(gameStatus) + ")");
    return gameStatus;
}

}  // namespace vq
