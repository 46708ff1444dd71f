#include "platform/window/speaker_keeper.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vq {

namespace {

// After the last entry ends: the stream's lag, the speaker's ring and a margin.
constexpr double kQuietAfterSeconds = SpeakerStream::kLagSeconds + 0.1;

void sayNoSound(const std::string& why) {
    std::fprintf(stderr, "vardenquest: no sound device, playing silently (%s)\n", why.c_str());
}

}  // namespace

SpeakerKeeper::SpeakerKeeper(std::unique_ptr<SpeakerDevice> device) : device_(std::move(device)) {}

SpeakerKeeper::~SpeakerKeeper() {
    close();
}

void SpeakerKeeper::open(const VoiceSettings& voice) {
    voice_ = voice;
    silenced_ = voice.mute;
    // --mute needs no device at all.
    if (voice.mute || keeper_.joinable()) return;
    stop_ = false;
    keeper_ = std::thread([this] { keep(); });
}

double SpeakerKeeper::clockNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart_).count();
}

void SpeakerKeeper::keep() {
    std::string why;
    if (!device_->startSystem(why)) {
        sayNoSound(why);
        return;
    }
    std::unique_lock want(wantMutex_);
    for (;;) {
        wantChanged_.wait(want,
                          [&] { return stop_ || (clockStarted_ && clockNow() < wantedUntil_); });
        if (stop_) break;
        want.unlock();
        const int rate = device_->open(*this, why);
        if (rate > 0) {
            {
                const std::lock_guard lock(streamMutex_);
                if (tones_) stream_ = std::make_unique<SpeakerStream>(*tones_, rate, voice_);
            }
            device_->start();
        } else {
            sayNoSound(why);
        }
        want.lock();
        if (rate <= 0) break;
        // Open until the last tone asked for has rung down.
        while (!stop_ && clockNow() < wantedUntil_) {
            if (device_->isFed()) {
                want.unlock();
                device_->feed();
                want.lock();
                continue;
            }
            const auto until =
                clockStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(wantedUntil_));
            wantChanged_.wait_until(want, until);
        }
        want.unlock();
        device_->close();
        {
            const std::lock_guard lock(streamMutex_);
            stream_.reset();
        }
        want.lock();
    }
    want.unlock();
    device_->stopSystem();
}

void SpeakerKeeper::play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart) {
    {
        // The keeper and the device both read the clock's start: it changes with
        // both of them held off.
        const std::lock_guard want(wantMutex_);
        const std::lock_guard lock(streamMutex_);
        tones_ = tones;
        stream_.reset();  // made afresh from the new tones when the device next opens
        clockStart_ = clockStart;
        clockStarted_ = tones != nullptr;
        wantedUntil_ = -1;
        lastWanted_ = -1;
    }
    paused_ = true;
    wantChanged_.notify_one();
    if (tones) keepUp(clockNow());
}

void SpeakerKeeper::keepUp(double nowSeconds) {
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

void SpeakerKeeper::close() {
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

void SpeakerKeeper::setMuted(bool muted) {
    silenced_ = muted || voice_.mute;
}

void SpeakerKeeper::fill(float* out, std::size_t count) {
    const std::lock_guard lock(streamMutex_);
    if (!stream_) {
        std::fill(out, out + count, 0.0f);
        return;
    }
    // Rendered even when silenced, so the stream keeps its place on the timeline.
    stream_->fill(out, count, clockNow());
    if (silenced_) std::fill(out, out + count, 0.0f);
}

}  // namespace vq
