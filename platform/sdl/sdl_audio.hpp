#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "sound/speaker_stream.hpp"
#include "sound/square_voice.hpp"

namespace vq {

// The sound card side of the tone generator. The window host opens it once,
// after its window, and closes it before the window goes; the device then pulls
// samples of the tone timeline from the audio thread. Muting (--mute, or the
// window out of focus when the player asked for that) plays silence, so the
// tune's timing never depends on it.
//
// The device is open only while something sounds: a small keeper thread opens
// it when a tone is queued and closes it once everything queued has played and
// the speaker has rung down, so no thread wakes at a menu. The keeper also does
// the slow part, asking the sound system for a device, so neither the first
// frame nor the game ever waits for it. The stream plays behind the clock, so a
// tone queued a few milliseconds before the device opens is heard whole; a
// device slower to open than that cuts the first note's start, never the
// timeline. Without a device the game plays on silently, with one line on stderr.
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void open(const VoiceSettings& voice);
    // Starts pulling from the tones (null: stops, and the device lets go of
    // them before this returns); clockStart is time zero of the game's clock.
    void play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart);
    void close();
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // Called on the game's thread each time the host looks at the world: tells
    // the keeper how long the tones queued so far need the device.
    void keepUp(double nowSeconds);
    // Nothing queued needs the device (it is closed, or closing).
    bool paused() const { return paused_; }

private:
    static void callback(void* self, uint8_t* bytes, int length);
    void fill(float* out, int count);
    void keep();
    bool openDevice();
    void closeDevice();
    double clockNow() const;

    VoiceSettings voice_;
    std::atomic<bool> silenced_{false};
    bool muted_ = false;
    bool paused_ = true;
    double lastWanted_ = -1;

    // Shared with the keeper: what it should do.
    std::mutex wantMutex_;
    std::condition_variable wantChanged_;
    double wantedUntil_ = -1;  // game seconds the device is needed until
    bool stop_ = false;
    std::thread keeper_;

    // The device and what it plays; the keeper opens and closes it, the game's
    // thread takes the tones away. Without a device the keeper ends, and the run
    // is silent.
    std::mutex deviceMutex_;
    uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
    const ToneQueue* tones_ = nullptr;
    std::unique_ptr<SpeakerStream> stream_;  // set and reset with the device locked
    std::chrono::steady_clock::time_point clockStart_;
    bool clockStarted_ = false;
};

}  // namespace vq
