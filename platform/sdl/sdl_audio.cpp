#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "sound/speaker_stream.hpp"

namespace vq {

namespace {

constexpr int kWantedRate = 48000;
// About 11 ms a buffer: short enough that a tone edge is never heard late by
// more than a staccato gap's worth.
constexpr Uint16 kBufferSamples = 512;
// After the last entry ends: the stream's lag, the speaker's ring and a margin.
constexpr double kQuietAfterSeconds = SpeakerStream::kLagSeconds + 0.1;

// Sound libraries (ALSA above all) write their own complaints straight to stderr
// while SDL tries them one after another; the player gets our one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

void sayNoSound(const std::string& why) {
    std::fprintf(stderr, "vardenquest: no sound device, playing silently (%s)\n", why.c_str());
}

}  // namespace

SdlAudio::~SdlAudio() {
    close();
}

void SdlAudio::open(const VoiceSettings& voice) {
    voice_ = voice;
    silenced_ = voice.mute;
    // --mute needs no device at all.
    if (voice.mute || device_ != 0) return;
    std::string failure;
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) failure = SDL_GetError();
    }
    if (!failure.empty()) return sayNoSound(failure);
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlAudio::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    {
        const QuietStderr quiet;
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) failure = SDL_GetError();
    }
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return sayNoSound(failure);
    }
    sampleRate_ = obtained.freq;
}

void SdlAudio::play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    clockStart_ = clockStart;
    if (tones)
        stream_ = std::make_unique<SpeakerStream>(*tones, sampleRate_, voice_);
    else
        stream_.reset();
    SDL_UnlockAudioDevice(device_);
    tones_ = tones;
    paused_ = tones == nullptr;
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
}

void SdlAudio::keepUp(double nowSeconds) {
    if (device_ == 0 || tones_ == nullptr) return;
    // Whatever is queued starts no earlier than the tick after it was queued, so
    // a new tone always moves the end of the timeline past the clock.
    const double quietFrom =
        static_cast<double>(tones_->endTick()) * kToneTickSeconds + kQuietAfterSeconds;
    const bool needed = nowSeconds < quietFrom;
    if (needed != paused_) return;
    if (needed) {
        // Back on the clock from the next block: the paused time is not played late.
        SDL_LockAudioDevice(device_);
        stream_->restart();
        SDL_UnlockAudioDevice(device_);
    }
    paused_ = !needed;
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
}

void SdlAudio::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    stream_.reset();
    tones_ = nullptr;
    paused_ = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::setMuted(bool muted) {
    muted_ = muted;
    silenced_ = muted || voice_.mute;
}

void SdlAudio::callback(void* self, uint8_t* bytes, int length) {
    static_cast<SdlAudio*>(self)->fill(reinterpret_cast<float*>(bytes),
                                       length / static_cast<int>(sizeof(float)));
}

void SdlAudio::fill(float* out, int count) {
    const auto samples = static_cast<std::size_t>(count);
    if (!stream_) {
        std::fill(out, out + samples, 0.0f);
        return;
    }
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart_).count();
    // Rendered even when silenced, so the stream keeps its place on the timeline.
    stream_->fill(out, samples, now);
    if (silenced_) std::fill(out, out + samples, 0.0f);
}

}  // namespace vq
