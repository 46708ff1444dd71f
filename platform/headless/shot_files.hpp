#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "display/display_state.hpp"
#include "display/screen_image.hpp"
#include "platform/headless/shot_names.hpp"

namespace vq {

class RunOutputs;

// Writes FOLDER/NAME.png (the screen as shown) and FOLDER/NAME.txt (the character
// grid), making the folder when needed. False, with a reason, when a file
// cannot be written.
bool writeShot(const DisplayState& display, const std::string& folder, const std::string& name,
               std::string& error);

// Writes a run's shots on threads of their own, so that their encoding and the
// syncs of the files they replace overlap the game instead of holding it up.
// A shot is taken at once (the screen and its text copied in the caller's
// thread) and written soon after; shots of the same name are written in the
// order they were taken. After a failure the shots still waiting are dropped,
// as a run stops at its first failed write.
class ShotWriter {
public:
    // With outputs, each shot's files are held there for the run's end;
    // without, they go in place as soon as they are written.
    explicit ShotWriter(RunOutputs* outputs = nullptr) : outputs_(outputs) {}
    ~ShotWriter();  // waits for every shot taken
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    // Takes the shot FOLDER/NAME; a failure to write it is kept as what it
    // tells ("script line 4: shot: " say) followed by the file's error.
    void take(const DisplayState& display, const std::string& folder, const std::string& name,
              std::string tells);
    // A shot has failed; cheap enough for every host call.
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // Waits for every shot taken so far; the first failure, or "".
    std::string finish();

private:
    struct Shot {
        IndexedImage image;
        std::string text;
        std::string folder;
        std::string name;
        std::string tells;
    };
    void work();
    void writeNext(std::unique_lock<std::mutex>& lock);  // the first waiting shot; lock held

    RunOutputs* outputs_;
    std::size_t writers_ = 0;  // threads at most, settled at the first shot
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Shot> waiting_;
    std::set<std::string> unwritten_;  // FOLDER/NAME of the shots waiting or being written
    std::vector<IndexedImage> spare_;  // the memory of screens written, to use again
    std::vector<std::thread> workers_;
    std::size_t busy_ = 0;  // workers writing a shot
    bool closing_ = false;
    std::string failure_;
    std::atomic<bool> failed_{false};
};

}  // namespace vq
