#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/line_source.hpp"
#include "platform/demo/demo_file.hpp"

namespace vq {

// A demo that cannot be read or does not fit its run: "demo line N: ...".
struct DemoError {
    std::string message;
};

// Reads a demo a line at a time as the replay takes its events, checking each
// line when it is reached; it holds one line and one event, however long the
// file.
class DemoReader {
public:
    explicit DemoReader(LineSource& lines, uint64_t maxCallGap = kDemoMaxCallGap);

    // A journal of a run still in progress when it was cut off ends without a
    // stop or exit line: read so, next() gives nullptr at the end of the file,
    // where a demo is refused.
    void readOpenEnded() { openEnded_ = true; }
    // Told each event as the replay takes it, a clock line once all its readings are.
    void onTaken(std::function<void(const DemoEvent&)> taken) { taken_ = std::move(taken); }

    // Reads the header and the settings, up to the first event. Throws DemoError.
    void readSettings();
    const DemoSettings& settings() const { return settings_; }
    // The format's version the header gave.
    int version() const { return version_; }

    // The next event, read when first asked for; nullptr once the end line was
    // taken. Throws DemoError at a line that does not fit.
    const DemoEvent* next();
    void take() {
        if (!pending_) return;
        takenCall_ = pending_->call;
        if (taken_) taken_(*pending_);
        pending_.reset();
    }
    // The host call of the last event taken: a replay never goes more than
    // maxCallGap calls past it, since the next line lies within that.
    uint64_t takenCall() const { return takenCall_; }
    uint64_t maxCallGap() const { return maxCallGap_; }

private:
    enum class Read { Line, End };
    Read readLine();
    [[noreturn]] void fail(const std::string& why) const;
    bool readSetting(std::string_view word, std::string_view value, std::string_view check,
                     size_t fields);
    DemoEvent readEvent();
    void checkNothingFollows();
    void endOfFile();

    LineSource& lines_;
    uint64_t maxCallGap_;
    std::string line_;
    int lineNumber_ = 0;
    uint64_t bytesRead_ = 0;  // of the lines read so far, each with its end
    DemoSettings settings_;
    int version_ = 0;
    unsigned settingsGiven_ = 0;  // a bit for each setting: a second one would silently win
    std::optional<DemoEvent> pending_;
    bool ended_ = false;
    uint64_t lastCall_ = 0;
    uint64_t takenCall_ = 0;
    double lastSeconds_ = 0;
    int lastTimedLine_ = 0;
    bool endChecked_ = false;  // a checkpoint after the last clock, time or key line
    uint64_t lastCheckCall_ = 0;
    bool openEnded_ = false;
    std::function<void(const DemoEvent&)> taken_;
};

// Reads a whole demo in memory; on a line that does not fit, nothing, with
// "demo line N: ..." in error.
std::optional<Demo> parseDemo(std::string_view text, std::string& error);

}  // namespace vq
