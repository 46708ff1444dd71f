#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/sdl/quiet_stderr.hpp"
#include "sound/speaker_stream.hpp"

namespace vq {

namespace {

constexpr int kWantedRate = 48000;
// About 11 ms a buffer: short enough that a tone edge is never heard late by
// more than a staccato gap's worth.
constexpr Uint16 kBufferSamples = 512;
// After the last entry ends: the stream's lag, the speaker's ring and a margin.
constexpr double kQuietAfterSeconds = SpeakerStream::kLagSeconds + 0.1;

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
    if (voice.mute || keeper_.joinable()) return;
    stop_ = false;
    keeper_ = std::thread([this] { keep(); });
}

double SdlAudio::clockNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart_).count();
}

void SdlAudio::keep() {
    std::string failure;
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) failure = SDL_GetError();
    }
    if (!failure.empty()) {
        sayNoSound(failure);
        return;
    }
    std::unique_lock want(wantMutex_);
    for (;;) {
        wantChanged_.wait(want,
                          [&] { return stop_ || (clockStarted_ && clockNow() < wantedUntil_); });
        if (stop_) break;
        want.unlock();
        const bool opened = openDevice();
        want.lock();
        if (!opened) break;
        // Open until the last tone asked for has rung down.
        while (!stop_ && clockNow() < wantedUntil_) {
            const auto until =
                clockStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(wantedUntil_));
            wantChanged_.wait_until(want, until);
        }
        want.unlock();
        closeDevice();
        want.lock();
    }
    want.unlock();
    closeDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlAudio::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    std::string failure;
    const std::lock_guard lock(deviceMutex_);
    {
        const QuietStderr quiet;
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) failure = SDL_GetError();
    }
    if (device_ == 0) {
        sayNoSound(failure);
        return false;
    }
    // Opened paused: the stream is in place before the first callback.
    if (tones_) stream_ = std::make_unique<SpeakerStream>(*tones_, obtained.freq, voice_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::closeDevice() {
    const std::lock_guard lock(deviceMutex_);
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    stream_.reset();
}

void SdlAudio::play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart) {
    {
        // The keeper and the callback both read the clock's start: it changes with
        // both of them held off.
        const std::lock_guard want(wantMutex_);
        const std::lock_guard lock(deviceMutex_);
        if (device_ != 0) SDL_LockAudioDevice(device_);
        tones_ = tones;
        stream_.reset();
        clockStart_ = clockStart;
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
        clockStarted_ = tones != nullptr;
        wantedUntil_ = -1;
        lastWanted_ = -1;
    }
    paused_ = true;
    wantChanged_.notify_one();
    if (tones) keepUp(clockNow());
}

void SdlAudio::keepUp(double nowSeconds) {
    if (!keeper_.joinable() || !clockStarted_) return;
    const ToneQueue* tones = tones_;
    if (tones == nullptr) return;
    // Whatever is queued starts no earlier than the tick after it was queued, so
    // a new tone always moves the end of the timeline past the clock.
    const double quietFrom =
        static_cast<double>(tones->endTick()) * kToneTickSeconds + kQuietAfterSeconds;
    paused_ = nowSeconds >= quietFrom;
    if (quietFrom <= lastWanted_) return;
    lastWanted_ = quietFrom;
    {
        const std::lock_guard want(wantMutex_);
        wantedUntil_ = quietFrom;
    }
    wantChanged_.notify_one();
}

void SdlAudio::close() {
    if (!keeper_.joinable()) return;
    {
        const std::lock_guard want(wantMutex_);
        stop_ = true;
    }
    wantChanged_.notify_one();
    keeper_.join();
    tones_ = nullptr;
    paused_ = true;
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
    // Rendered even when silenced, so the stream keeps its place on the timeline.
    stream_->fill(out, samples, clockNow());
    if (silenced_) std::fill(out, out + samples, 0.0f);
}

}  // namespace vq
