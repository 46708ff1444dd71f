#include "platform/headless/shot_files.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "display/screen_text.hpp"
#include "formats/file_path.hpp"
#include "formats/output_file.hpp"
#include "formats/png_file.hpp"
#include "formats/run_outputs.hpp"

namespace vq {

namespace {

std::string targetOf(const std::string& folder, const std::string& name) {
    return utf8OfPath(pathOfUtf8(folder) / pathOfUtf8(name));
}

// Both files are written out before either goes in place, then put in place
// together, the picture last (placeTogether), or held for the run's end.
bool writeShotFiles(const IndexedImage& image, const std::string& text, const std::string& folder,
                    const std::string& name, RunOutputs* outputs, std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(pathOfUtf8(folder), ignored);
    const std::string base = utf8OfPath(pathOfUtf8(folder) / pathOfUtf8(name));
    OutputFile picture(base + ".png"), grid(base + ".txt");
    writePng(picture, image);
    grid.write(text);
    if (!picture.finish() || !grid.finish()) {
        error = picture.failed() ? picture.error() : grid.error();
        return false;
    }
    std::vector<FinishedFile> pair;
    pair.push_back(picture.takeFinished());
    pair.push_back(grid.takeFinished());
    if (outputs) {
        outputs->hold(std::move(pair));
        return true;
    }
    return placeTogether(pair, error);
}

// A few writers are enough to hide a shot's encoding and its syncs behind the
// game; more only crowd a busy machine.
std::size_t shotWriters() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1u, 4u);
}

}  // namespace

bool writeShot(const DisplayState& display, const std::string& folder, const std::string& name,
               std::string& error) {
    IndexedImage image;
    renderIndexed(display, image);
    return writeShotFiles(image, screenText(display), folder, name, nullptr, error);
}

ShotWriter::~ShotWriter() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void ShotWriter::take(const DisplayState& display, const std::string& folder,
                      const std::string& name, std::string tells) {
    Shot shot{{}, screenText(display), folder, name, std::move(tells)};
    if (writers_ == 0) writers_ = shotWriters();
    std::unique_lock lock(mutex_);
    // Waiting shots are bounded, and with them the screens held; a screen's
    // memory is used again, as fresh pages cost more than the copy.
    changed_.wait(lock, [&] { return !failure_.empty() || waiting_.size() < 2 * writers_; });
    if (!failure_.empty()) return;
    if (!spare_.empty()) {
        shot.image = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    renderIndexed(display, shot.image);
    const std::string target = targetOf(folder, name);
    lock.lock();
    // A shot of the same name waits for the one before it, so the last one taken stays.
    changed_.wait(lock, [&] { return !failure_.empty() || unwritten_.count(target) == 0; });
    if (!failure_.empty()) return;
    unwritten_.insert(target);
    waiting_.push_back(std::move(shot));
    if (busy_ + waiting_.size() > workers_.size() && workers_.size() < writers_) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // No thread to be had: the writers there are do it, or this one.
            if (workers_.empty()) {
                writeNext(lock);
                return;
            }
        }
    }
    lock.unlock();
    changed_.notify_all();
}

std::string ShotWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.empty() && busy_ == 0; });
    return failure_;
}

void ShotWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return closing_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        writeNext(lock);
    }
}

void ShotWriter::writeNext(std::unique_lock<std::mutex>& lock) {
    Shot shot = std::move(waiting_.front());
    waiting_.pop_front();
    ++busy_;
    lock.unlock();
    std::string error;
    bool written = false;
    try {
        written = writeShotFiles(shot.image, shot.text, shot.folder, shot.name, outputs_, error);
    } catch (const std::exception& e) {
        error = "cannot write " + targetOf(shot.folder, shot.name) + ": " + e.what();
    }
    lock.lock();
    --busy_;
    unwritten_.erase(targetOf(shot.folder, shot.name));
    spare_.push_back(std::move(shot.image));
    if (!written && failure_.empty()) {
        failure_ = shot.tells + error;
        failed_.store(true, std::memory_order_release);
        for (const Shot& dropped : waiting_)
            unwritten_.erase(targetOf(dropped.folder, dropped.name));
        waiting_.clear();
    }
    changed_.notify_all();
}

}  // namespace vq
