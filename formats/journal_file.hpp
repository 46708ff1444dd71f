#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vq {

// A file that grows by what the run appends, kept by a thread of its own. What
// is appended is written to the system within a tenth of a second (so a
// program killed loses no more), and made durable (synced to storage, so a
// power cut loses no more) at once when the file has been quiet for a second,
// otherwise a second after the last sync: at most one sync a second, and
// nothing new waits longer than that for one. Once everything is synced the
// thread sleeps without a timer until something more comes. The game's thread
// only adds to a buffer; the file's writes and syncs never hold it up.
class JournalFile {
public:
    explicit JournalFile(std::chrono::milliseconds syncInterval = std::chrono::seconds(1),
                         std::chrono::milliseconds writeInterval = std::chrono::milliseconds(100));
    ~JournalFile();  // as close(), its failure unreported
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Makes the file at path anew; false with "cannot write PATH: reason".
    bool open(const std::string& path, std::string& error);
    void append(std::string_view text);
    // After the next sync the file is renamed to path, replacing what stands
    // there, and goes on growing under that name.
    void moveTo(const std::string& path);
    // Everything appended so far reaches storage before this returns.
    void syncNow();
    // Writes and syncs the rest, closes the file; false with the first failure.
    bool close(std::string& error);

    // The first write, sync or rename that failed (nothing more is written after
    // it): "cannot write PATH: reason"; empty while all is well.
    bool failed() const { return failed_.load(std::memory_order_relaxed); }
    std::string failure() const;
    // How often the file was synced, and written, for the measurements.
    uint64_t syncs() const { return syncs_.load(std::memory_order_relaxed); }
    uint64_t writes() const { return writes_.load(std::memory_order_relaxed); }

private:
    void run();
    void writeOut(const std::string& text, bool sync, const std::string& moveTo);
    void fail(const std::string& why);

    const std::chrono::milliseconds syncInterval_;
    const std::chrono::milliseconds writeInterval_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::thread writer_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable synced_;
    std::string pending_;
    std::string moveTo_;
    bool waitingForText_ = false;
    bool urgent_ = false;  // syncNow or close: no second to wait
    bool closing_ = false;
    uint64_t appended_ = 0;  // appends so far, and those synced
    uint64_t stored_ = 0;
    std::string failure_;
    std::atomic<bool> failed_{false};
    std::atomic<uint64_t> syncs_{0};
    std::atomic<uint64_t> writes_{0};
};

}  // namespace vq
