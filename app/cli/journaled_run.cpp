#include "app/cli/journaled_run.hpp"

#include "app/demo/demo_choices.hpp"

namespace vq {

JournaledRun::JournaledRun(Host& live, RunJournal& journal, const std::string& recordPath,
                           double paceMicroseconds, const PlayerChoices& choices,
                           bool continueJournal, RunOutputs* outputs)
    : settings_(demoSettingsOf(paceMicroseconds, choices)), choices_(choices) {
    const bool continuing = continueJournal && readJournal(journal);
    DemoEventSink* sink = journal.begin(settings_, continuing);
    demo_.emplace(live, recordPath, settings_, outputs, sink, continuing);
    if (!continuing) return;
    continued_.emplace(*reader_, *demo_->recorder());
    // Windows replaces no file that is still open: the journal read is let go
    // of before the one written takes its place.
    continued_->onHandOver([this, &journal] {
        lines_->close();
        journal.handedOver();
    });
}

JournaledRun::Watch::Watch(JournaledRun& run, Machine& machine, const GameState& game)
    : feed_(run.demo().checkpointFeed(machine, game)),
      continued_(run.continued_ ? &*run.continued_ : nullptr) {
    if (continued_) continued_->watchRun([&machine, &game] { return runNumbersOf(machine, game); });
}

JournaledRun::Watch::~Watch() {
    if (continued_) continued_->watchRun({});
}

void JournaledRun::setAside(RunJournal& journal, const std::string& why) {
    if (lines_) lines_->close();
    journal.setAside(why);
}

// The journal is read as the replay goes; a last line cut off as it was
// written is none.
bool JournaledRun::readJournal(RunJournal& journal) {
    lines_.emplace(journal.path(), kDemoMaxLineBytes);
    lines_->dropUnendedLastLine();
    std::string error;
    if (!lines_->open(error)) {
        setAside(journal, error);
        return false;
    }
    reader_.emplace(*lines_);
    reader_->readOpenEnded();
    try {
        reader_->readSettings();
    } catch (const DemoError& bad) {
        setAside(journal, bad.message);
        return false;
    }
    settings_ = reader_->settings();
    choices_ = playerChoicesOf(settings_);
    return true;
}

}  // namespace vq
