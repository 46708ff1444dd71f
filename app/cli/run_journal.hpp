#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/journal_file.hpp"
#include "platform/demo/demo_file.hpp"
#include "platform/demo/recording_host.hpp"

namespace vq {

// The folder the window keeps the journal of its run in: $XDG_STATE_HOME/vardenquest
// (~/.local/state/vardenquest), on Windows %LOCALAPPDATA%\Vardenquest; empty
// without a home folder.
std::string stateFolder();

// The journal of the run in progress, kept in the state folder as a demo that
// grows as the run goes (journal.vqd), so a run killed, crashed or cut off by a
// power cut can be continued. A run that ends by itself (the farewell, Esc,
// Quit, the last life) ends its journal with the game's exit line; one stopped
// from outside (the window closed, a signal) leaves it unfinished, to go on with.
// A new run is written beside it (journal-next.vqd) and takes its place at the
// run's first key, so an unfinished run stays until a new run has really
// begun; a continued run takes its place once the journal is replayed. One
// program at a time keeps the folder's journal (journal.lock). Nothing here
// ever fails a run: what goes wrong is said in one line on stderr, and the run
// plays on without a journal.
class RunJournal {
public:
    // Takes the journal for this program, looks whether the last run was left
    // unfinished, and says so for a new run (or, when asked to continue, that
    // there is nothing to continue). keep: this run writes a journal of its own.
    RunJournal(bool keep, bool continuing);
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // The run to continue: journal.vqd, left unfinished.
    bool unfinished() const { return unfinished_; }
    const std::string& path() const { return journalPath_; }

    // Starts the journal of a run with these settings; null when the run keeps
    // none. The sink writes each event of the run as it settles.
    DemoEventSink* begin(const DemoSettings& settings, bool continued);
    // The continued run has its keys: its journal becomes the journal.
    void handedOver();
    // The unfinished run does not replay: journal.vqd is kept under another name
    // and the journal begun for it dropped; one line says why and where.
    void setAside(const std::string& why);
    // What has come reaches storage now (the session is ending).
    void syncNow();
    // Writes what is left and closes the journal, as the run is over.
    void close();

private:
    class Writer;

    void drop();
    std::string inFolder(const std::string& name) const;

    std::string folder_;
    std::string journalPath_;
    std::intptr_t lock_ = -1;
    bool keep_ = false;
    bool unfinished_ = false;
    std::unique_ptr<Writer> writer_;
};

}  // namespace vq
