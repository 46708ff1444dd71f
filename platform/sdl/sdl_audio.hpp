#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "sound/speaker_stream.hpp"
#include "sound/square_voice.hpp"

namespace vq {

// The sound card side of the tone generator. The window host opens it once,
// after its window, and closes it before the window goes; the device then pulls
// samples of the tone timeline from the audio thread. Muting (--mute, or the
// window out of focus when the player asked for that) keeps the device running
// and plays silence, so the tune's timing never depends on it. While nothing is
// queued the device is paused, so the game costs next to nothing at a menu.
// Without a device the game plays on silently, with one line on stderr.
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void open(const VoiceSettings& voice);
    // Starts pulling from the tones (null: stops); clockStart is time zero of the
    // game's clock.
    void play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart);
    void close();
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // Called on the game's thread each time the host looks at the world: pauses
    // the device once everything queued has played and the speaker has rung
    // down, and wakes it for a tone queued since. The stream plays behind the
    // clock, so a tone queued a few milliseconds before the look is heard whole.
    void keepUp(double nowSeconds);
    bool paused() const { return paused_; }

private:
    static void callback(void* self, uint8_t* bytes, int length);
    void fill(float* out, int count);

    uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
    int sampleRate_ = 0;
    VoiceSettings voice_;
    std::unique_ptr<SpeakerStream> stream_;  // set while the device is locked
    const ToneQueue* tones_ = nullptr;
    bool paused_ = true;
    std::chrono::steady_clock::time_point clockStart_;
    std::atomic<bool> silenced_{false};
    bool muted_ = false;
};

}  // namespace vq
