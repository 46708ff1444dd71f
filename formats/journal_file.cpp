/*
 * Buffers appended text in memory and lets one writer thread carry it to disk. append, moveTo and
 * syncNow leave their requests under mutex_ and signal wake_; run takes them over in one go, calls
 * writeOut with the lock released, and signals synced_ once a sync is over. appended_ and stored_
 * count requests, which tells syncNow when its own have been dealt with. open comes first, and
 * close joins the thread before it closes the file.
 */
#include "formats/journal_file.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "formats/file_system.hpp"

namespace vq {

JournalFile::JournalFile(std::chrono::milliseconds syncInterval,
                         std::chrono::milliseconds writeInterval)
    : syncInterval_(syncInterval), writeInterval_(writeInterval) {}

JournalFile::~JournalFile() {
    std::string ignored;
    close(ignored);
}

bool JournalFile::open(const std::string& path, std::string& error) {
    std::error_code why;
    file_ = createRenamable(path, why);
    if (file_ == nullptr) {
        error = "cannot write " + path + ": " + why.message();
        return false;
    }
    path_ = path;
    writer_ = std::thread([this] { run(); });
    return true;
}

void JournalFile::append(std::string_view text) {
    if (text.empty()) return;
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        if (!file_ || closing_) return;
        wake = waitingForText_ && pending_.empty();
        pending_.append(text);
        ++appended_;
    }
    // Only a writer asleep for want of text needs waking; one waiting out its
    // second takes whatever has come when the second is over.
    if (wake) wake_.notify_one();
}

void JournalFile::moveTo(const std::string& path) {
    {
        const std::lock_guard lock(mutex_);
        if (!file_ || closing_) return;
        moveTo_ = path;
        // A rename counts like an append, so a syncNow after it waits for the rename too.
        ++appended_;
    }
    wake_.notify_one();
}

void JournalFile::syncNow() {
    std::unique_lock lock(mutex_);
    if (!file_ || closing_) return;
    urgent_ = true;
    // Fixed here, so text appended during the wait does not lengthen it: at 7 requests it waits
    // for stored_ to reach 7, whatever comes as the 8th.
    const uint64_t wanted = appended_;
    wake_.notify_one();
    synced_.wait(lock, [&] { return stored_ >= wanted || closing_; });
}

bool JournalFile::close(std::string& error) {
    {
        const std::lock_guard lock(mutex_);
        // A second close, the destructor's among them, finds no file and only repeats the outcome
        // of the first.
        if (!file_) {
            error = failure_;
            return failure_.empty();
        }
        closing_ = true;
        urgent_ = true;
    }
    wake_.notify_one();
    synced_.notify_all();
    if (writer_.joinable()) writer_.join();
    errno = 0;
    if (std::fclose(file_) != 0 && failure_.empty())
        fail("cannot write " + path_ + ": " +
             (errno != 0 ? std::strerror(errno) : std::string("the close failed")));
    file_ = nullptr;
    error = failure_;
    return failure_.empty();
}

std::string JournalFile::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void JournalFile::fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
    failed_.store(true, std::memory_order_relaxed);
}

void JournalFile::run() {
    nameThisThread("vq-journal");
    using Clock = std::chrono::steady_clock;
    // One interval in the past, so the first text is written and synced without a wait.
    Clock::time_point lastSync = Clock::now() - syncInterval_;
    Clock::time_point lastWrite = Clock::now() - writeInterval_;
    bool unsynced = false;  // written to the system, not yet to storage
    std::unique_lock lock(mutex_);
    const auto somethingCame = [&] { return !pending_.empty() || !moveTo_.empty() || closing_; };
    for (;;) {
        // Without a timer while all is synced; otherwise until the sync is due.
        waitingForText_ = true;
        if (unsynced)
            wake_.wait_until(lock, lastSync + syncInterval_,
                             [&] { return somethingCame() || urgent_; });
        else
            wake_.wait(lock, somethingCame);
        waitingForText_ = false;
        // What comes within a tenth of a second goes in one write.
        if (!pending_.empty() && !urgent_ && !closing_)
            wake_.wait_until(lock, lastWrite + writeInterval_, [&] { return urgent_ || closing_; });
        // With the default intervals and a sync at 0 s, text coming at 0.3 s is written at once
        // and synced at 1 s, by a pass whose own text may be empty.
        const Clock::time_point now = Clock::now();
        const bool sync =
            urgent_ || closing_ || !moveTo_.empty() || now >= lastSync + syncInterval_;
        urgent_ = false;
        const bool last = closing_;
        std::string text, moveTo;
        text.swap(pending_);
        moveTo.swap(moveTo_);
        // Read under the same lock as the swaps, so it counts just what this pass took; what is
        // appended during writeOut is left to the next pass.
        const uint64_t batch = appended_;
        lock.unlock();
        writeOut(text, sync, moveTo);
        lastWrite = Clock::now();
        if (sync) lastSync = lastWrite;
        lock.lock();
        unsynced = !sync && (unsynced || !text.empty());
        if (sync) {
            // Moves on after a failed write as well, so that syncNow returns; the failure shows in
            // failed().
            stored_ = batch;
            synced_.notify_all();
        }
        // A closing_ set during writeOut is not in last, so one more pass follows and takes the
        // remaining text.
        if (last && pending_.empty() && moveTo_.empty()) return;
    }
}

// On the writer's thread; failure_ is written under the lock it does not hold,
// so it is only read there after the join or under the lock.
void JournalFile::writeOut(const std::string& text, bool sync, const std::string& moveTo) {
    if (failed()) return;
    std::string why;
    std::error_code error;
    errno = 0;
    // fflush only hands the bytes to the system; syncToStorage makes them durable, and the rename
    // comes last, so that what it puts in place has reached storage first. A failed step skips
    // those after it.
    if (!text.empty() &&
        (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0))
        why = errno != 0 ? std::strerror(errno) : "the write failed";
    else if (sync && (!syncToStorage(file_, error) ||
                      (!moveTo.empty() && !replaceFile(path_, moveTo, error))))
        why = error.message();
    if (!why.empty()) {
        const std::lock_guard lock(mutex_);
        fail("cannot write " + path_ + ": " + why);
        return;
    }
    if (!moveTo.empty()) {
        const std::lock_guard lock(mutex_);
        path_ = moveTo;
    }
    if (!text.empty()) writes_.fetch_add(1, std::memory_order_relaxed);
    if (sync) syncs_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace vq
