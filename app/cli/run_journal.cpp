/*
 * Keeps the events of the run in progress on disk, so that a run left unfinished can be found and
 * continued. The constructor finds the state folder, takes the lock and reads the end of the last
 * journal; begin() then opens a second file and hands out a Writer as the sink for the run's
 * events. That file takes the journal's place at a new run's first key, or at handedOver() for a
 * continued run, and is removed if neither came. Failures are told on stderr, not returned to the
 * caller.
 */
#include "app/cli/run_journal.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/printable_text.hpp"
#include "formats/file_path.hpp"
#include "formats/file_system.hpp"

namespace vq {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalName = "journal.vqd";
constexpr const char* kNextName = "journal-next.vqd";
constexpr const char* kLockName = "journal.lock";

void say(const std::string& line) {
    std::fprintf(stderr, "vardenquest: %s\n", printableText(line).c_str());
}

// The last whole line of the file: a run that ended wrote its exit line last.
// Only the end of the file is read, however long the run.
bool endsUnfinished(const std::string& path) {
    std::FILE* file = openFile(path, "rb");
    if (file == nullptr) return false;
    constexpr long kTail = 4096;
    char tail[kTail + 1];
    size_t got = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        // A file shorter than the tail is read from its start, since a seek to a negative offset
        // would fail.
        if (size > 0 && std::fseek(file, size > kTail ? size - kTail : 0, SEEK_SET) == 0)
            got = std::fread(tail, 1, kTail, file);
    }
    std::fclose(file);
    std::string_view text(tail, got);
    const size_t lastNewline = text.rfind('\n');
    // With no newline at all, what is there is a line cut short, so the run is unfinished; an
    // empty or unreadable file gives got 0 and is not.
    if (lastNewline == std::string_view::npos) return got > 0;
    // What follows the last newline is a line cut short and is dropped. For "a\nexit 0\n" the text
    // becomes "a\nexit 0", the newline before "exit" is found, and the line "exit 0" means a
    // finished run.
    text = text.substr(0, lastNewline);
    const size_t start = text.rfind('\n');
    const std::string_view line = start == std::string_view::npos ? text : text.substr(start + 1);
    return line.rfind("exit ", 0) != 0 && line.rfind("stop ", 0) != 0;
}

}  // namespace

std::string stateFolder() {
    fs::path folder;
#if defined(_WIN32)
    if (const std::string local = environmentText("LOCALAPPDATA"); !local.empty())
        folder = pathOfUtf8(local) / "Vardenquest";
#else
    const std::string state = environmentText("XDG_STATE_HOME");
    // An empty or relative XDG_STATE_HOME is passed over for HOME; a relative one would move the
    // journal with the working folder.
    if (pathOfUtf8(state).is_absolute())
        folder = pathOfUtf8(state) / "vardenquest";
    else if (const std::string home = environmentText("HOME"); !home.empty())
        folder = pathOfUtf8(home) / ".local" / "state" / "vardenquest";
#endif
    return utf8OfPath(folder);
}

// Writes the run's events into journal-next.vqd as they settle, and moves it
// into journal.vqd's place when the run is one to keep.
class RunJournal::Writer : public DemoEventSink {
public:
    Writer(std::string journalPath, bool replaceAtFirstKey)
        : journalPath_(std::move(journalPath)), replaceAtFirstKey_(replaceAtFirstKey) {}

    JournalFile& file() { return file_; }

    void replaceJournal() {
        if (replaced_) return;
        // Set before the move, so the move is tried once, and close() then no longer removes the
        // file under its first name.
        replaced_ = true;
        file_.moveTo(journalPath_);
    }

    void settled(const DemoEvent& event) override {
        // A run stopped from outside is one to go on with: its journal has no end.
        if (event.kind == DemoEvent::Kind::Stop) return;
        line_.clear();
        appendDemoLine(line_, event);
        file_.append(line_);
        // The key is appended before the file changes its name, so the journal that replaces the
        // old one already holds the key that earned it the place.
        if (replaceAtFirstKey_ && event.kind == DemoEvent::Kind::Key) replaceJournal();
        // Asked after each event but told once, or a full disk would print a line for every key.
        if (!failureTold_ && file_.failed()) {
            failureTold_ = true;
            say("the journal stopped: " + file_.failure());
        }
    }

    // A run that never came to be the journal leaves nothing behind.
    void close(const std::string& nextPath) {
        std::string error;
        if (!file_.close(error) && !failureTold_) {
            failureTold_ = true;
            say("the journal stopped: " + error);
        }
        std::error_code ec;
        if (!replaced_) fs::remove(pathOfUtf8(nextPath), ec);
    }

private:
    JournalFile file_;
    std::string journalPath_;
    bool replaceAtFirstKey_;
    bool replaced_ = false;
    bool failureTold_ = false;
    std::string line_;
};

// keep_ and unfinished_ stay false until the lock is held, so every early return leaves a run that
// writes no journal and has none to continue.
RunJournal::RunJournal(bool keep, bool continuing) {
    folder_ = stateFolder();
    if (folder_.empty()) {
        if (keep) say("the run keeps no journal: there is no home folder to keep it in");
        return;
    }
    journalPath_ = inFolder(kJournalName);
    std::error_code ec;
    if (keep) fs::create_directories(pathOfUtf8(folder_), ec);
    if (ec) {
        say("the run keeps no journal: cannot make " + folder_ + ": " + ec.message());
        return;
    }
    // Without either wish the folder is not locked, which leaves the journal free for another
    // program.
    if (!keep && !continuing) return;
    if (!fs::is_directory(pathOfUtf8(folder_), ec)) {
        if (continuing) say("there is no unfinished run to continue: a new run starts");
        return;
    }
    bool held = false;
    lock_ = takeLock(inFolder(kLockName), held, ec);
    if (lock_ == -1) {
        say(held ? "another Vardenquest that is running keeps the journal: this run keeps none"
                 : "the run keeps no journal: cannot lock it in " + folder_ + ": " + ec.message());
        return;
    }
    keep_ = keep;
    // Read only under the lock: a journal another program is still writing has no exit line yet
    // and would pass for an unfinished run.
    unfinished_ = pathKindOf(journalPath_) == PathKind::RegularFile && endsUnfinished(journalPath_);
    if (continuing && !unfinished_)
        say("there is no unfinished run to continue: a new run starts");
    else if (!continuing && unfinished_)
        say("the last run was not finished: 'vardenquest --continue' goes on with it");
}

std::string RunJournal::inFolder(const std::string& name) const {
    return utf8OfPath(pathOfUtf8(folder_) / name);
}

RunJournal::~RunJournal() {
    // The writer closes or removes its file while the lock is still held, so no other program can
    // open the same journal-next.vqd in between.
    close();
    releaseLock(lock_);
}

// The sink returned belongs to this object and dies at the next begin(), setAside() or close().
// The header is appended before the sink is handed out, so it comes ahead of all events.
DemoEventSink* RunJournal::begin(const DemoSettings& settings, bool continued) {
    drop();
    if (!keep_) return nullptr;
    const std::string next = inFolder(kNextName);
    // A new run may replace the journal at its first key. A continued one must wait for
    // handedOver(), because the keys it replays come from the very journal it would replace.
    auto writer = std::make_unique<Writer>(journalPath_, !continued);
    std::string error;
    if (!writer->file().open(next, error)) {
        say("the run keeps no journal: " + error);
        keep_ = false;
        return nullptr;
    }
    writer->file().append(formatDemoHeader(settings));
    writer_ = std::move(writer);
    return writer_.get();
}

void RunJournal::handedOver() {
    if (writer_) writer_->replaceJournal();
}

void RunJournal::drop() {
    if (!writer_) return;
    writer_->close(inFolder(kNextName));
    writer_.reset();
}

void RunJournal::setAside(const std::string& why) {
    drop();
    unfinished_ = false;
    std::string said = "the unfinished run cannot be continued (" + why + "): ";
    std::error_code ec;
    // Takes the first free number: with set-aside-1.vqd there, the journal becomes
    // set-aside-2.vqd. An error in ec ends the search, as does number 999.
    for (int n = 1; n < 1000 && !ec; ++n) {
        const std::string aside = inFolder("set-aside-" + std::to_string(n) + ".vqd");
        if (fs::exists(pathOfUtf8(aside), ec)) continue;
        if (!ec && replaceFile(journalPath_, aside, ec)) {
            say(said.append("it is kept as ").append(aside).append(", and a new run starts"));
            return;
        }
    }
    // Where it cannot be moved it stays as it is, and the new run keeps no
    // journal that would take its place.
    keep_ = false;
    say(said.append("it stays in ")
            .append(journalPath_)
            .append(", and a new run starts without a journal"));
}

void RunJournal::syncNow() {
    if (writer_) writer_->file().syncNow();
}

void RunJournal::close() {
    drop();
}

}  // namespace vq
