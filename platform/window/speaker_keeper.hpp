#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sound/speaker_stream.hpp"
#include "sound/square_voice.hpp"

namespace vq {

class SpeakerKeeper;

// A sound card as the keeper opens and closes it: SDL's audio device in the
// Linux window, waveOut in the Windows one. Every call comes on the keeper's
// thread.
class SpeakerDevice {
public:
    virtual ~SpeakerDevice() = default;
    // Once, before the first open: false, with why, when there is no sound at all.
    virtual bool startSystem(std::string& why) {
        (void)why;
        return true;
    }
    virtual void stopSystem() {}
    // Opens the device silent, to play what keeper.fill gives; its sample rate,
    // or 0 with why.
    virtual int open(SpeakerKeeper& keeper, std::string& why) = 0;
    // Starts it playing, once its stream is in place.
    virtual void start() {}
    // Stops and closes it: no fill runs once this returns.
    virtual void close() = 0;
    // A device that is handed its samples, rather than pulling them on a thread
    // of its own, is fed on the keeper's thread while it plays: feed fills what
    // is free and waits for a buffer to play, at most a buffer's time.
    virtual bool isFed() const { return false; }
    virtual void feed() {}
};

// The sound card side of the tone generator, for both windows. The window host
// opens it once, after its window, and closes it before the window goes; the
// device then plays samples of the tone timeline. Muting (--mute, or the window
// out of focus when the player asked for that) plays silence, so the tune's
// timing never depends on it.
//
// The device is open only while something sounds: a small keeper thread opens
// it when a tone is queued and closes it once everything queued has played and
// the speaker has rung down, so no thread wakes at a menu. The keeper also does
// the slow part, asking the sound system for a device, so neither the first
// frame nor the game ever waits for it. The stream plays behind the clock, so a
// tone queued a few milliseconds before the device opens is heard whole; a
// device slower to open than that cuts the first note's start, never the
// timeline. Without a device the game plays on silently, with one line on stderr.
class SpeakerKeeper {
public:
    explicit SpeakerKeeper(std::unique_ptr<SpeakerDevice> device);
    ~SpeakerKeeper();
    SpeakerKeeper(const SpeakerKeeper&) = delete;
    SpeakerKeeper& operator=(const SpeakerKeeper&) = delete;

    void open(const VoiceSettings& voice);
    // Starts playing from the tones (null: stops, and the device lets go of
    // them before this returns); clockStart is time zero of the game's clock.
    void play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart);
    void close();
    void setMuted(bool muted);

    // Called on the game's thread each time the host looks at the world: tells
    // the keeper how long the tones queued so far need the device.
    void keepUp(double nowSeconds);
    // Nothing queued needs the device (it is closed, or closing).
    bool paused() const { return paused_; }

    // For the device, on whichever thread plays it: the next count samples,
    // silence while muted or without tones.
    void fill(float* out, std::size_t count);

private:
    void keep();
    double clockNow() const;

    std::unique_ptr<SpeakerDevice> device_;
    VoiceSettings voice_;
    std::atomic<bool> silenced_{false};
    bool paused_ = true;
    double lastWanted_ = -1;

    // Shared with the keeper: what it should do.
    std::mutex wantMutex_;
    std::condition_variable wantChanged_;
    double wantedUntil_ = -1;  // game seconds the device is needed until
    bool stop_ = false;
    bool clockStarted_ = false;
    std::chrono::steady_clock::time_point clockStart_;
    std::thread keeper_;

    // What the device plays: the keeper makes the stream as the device opens and
    // drops it once the device is closed; the game's thread takes the tones away.
    // The clock's start changes with this held too, as fill reads it.
    std::mutex streamMutex_;
    const ToneQueue* tones_ = nullptr;
    std::unique_ptr<SpeakerStream> stream_;
};

}  // namespace vq
