#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "sound/speaker_stream.hpp"
#include "sound/square_voice.hpp"

namespace vq {

// The sound card side of the tone generator on Windows, through waveOut. As in
// the Linux window, a keeper thread opens the device only while something
// sounds and closes it once everything queued has played and the speaker has
// rung down, so nothing wakes at a menu; it also does the slow part, opening
// the device, so neither the first frame nor the game waits for it. Muting
// plays silence, so the tune's timing never depends on it. Without a device the
// game plays on silently, with one line on stderr.
class Win32Audio {
public:
    Win32Audio() = default;
    ~Win32Audio();
    Win32Audio(const Win32Audio&) = delete;
    Win32Audio& operator=(const Win32Audio&) = delete;

    void open(const VoiceSettings& voice);
    // Starts playing from the tones (null: stops, and the device lets go of
    // them before this returns); clockStart is time zero of the game's clock.
    void play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart);
    void close();
    void setMuted(bool muted);
    // Called on the game's thread each time the host looks at the world: tells
    // the keeper how long the tones queued so far need the device.
    void keepUp(double nowSeconds);

private:
    void keep();
    // Plays until the tones asked for have rung down or the keeper is stopped;
    // false when there is no device.
    bool playWhileWanted(std::unique_lock<std::mutex>& want);
    double clockNow() const;

    VoiceSettings voice_;
    std::atomic<bool> silenced_{false};
    double lastWanted_ = -1;

    std::mutex wantMutex_;
    std::condition_variable wantChanged_;
    double wantedUntil_ = -1;
    bool stop_ = false;
    bool clockStarted_ = false;
    std::chrono::steady_clock::time_point clockStart_;
    std::thread keeper_;

    // What the device plays; set and reset with it held.
    std::mutex streamMutex_;
    const ToneQueue* tones_ = nullptr;
    std::unique_ptr<SpeakerStream> stream_;
};

}  // namespace vq
