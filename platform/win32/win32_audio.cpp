#include "platform/win32/win32_audio.hpp"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vq {

namespace {

constexpr int kRate = 48000;
// About 11 ms a buffer, four of them queued: a tone edge is never heard late by
// more than a staccato gap's worth.
constexpr int kBufferSamples = 512;
constexpr int kBuffers = 4;
constexpr double kQuietAfterSeconds = SpeakerStream::kLagSeconds + 0.1;

void sayNoSound(MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = L"";
    waveOutGetErrorTextW(result, text, MAXERRORLENGTH);
    char narrow[MAXERRORLENGTH * 3] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    std::fprintf(stderr, "vardenquest: no sound device, playing silently (%s)\n", narrow);
}

}  // namespace

Win32Audio::~Win32Audio() {
    close();
}

double Win32Audio::clockNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart_).count();
}

void Win32Audio::open(const VoiceSettings& voice) {
    voice_ = voice;
    silenced_ = voice.mute;
    if (voice.mute || keeper_.joinable()) return;  // --mute needs no device at all
    stop_ = false;
    keeper_ = std::thread([this] { keep(); });
}

void Win32Audio::keep() {
    std::unique_lock want(wantMutex_);
    for (;;) {
        wantChanged_.wait(want,
                          [&] { return stop_ || (clockStarted_ && clockNow() < wantedUntil_); });
        if (stop_ || !playWhileWanted(want)) break;
    }
}

bool Win32Audio::playWhileWanted(std::unique_lock<std::mutex>& want) {
    want.unlock();
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kRate * 2;
    HWAVEOUT device = nullptr;
    const MMRESULT opened = waveOutOpen(&device, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        CloseHandle(done);
        sayNoSound(opened);
        want.lock();
        return false;
    }
    {
        const std::lock_guard lock(streamMutex_);
        if (tones_) stream_ = std::make_unique<SpeakerStream>(*tones_, kRate, voice_);
    }
    std::array<std::vector<int16_t>, kBuffers> samples;
    std::array<WAVEHDR, kBuffers> headers{};
    std::vector<float> rendered(kBufferSamples);
    for (int i = 0; i < kBuffers; ++i) {
        samples[i].assign(kBufferSamples, 0);
        headers[i].lpData = reinterpret_cast<LPSTR>(samples[i].data());
        headers[i].dwBufferLength = kBufferSamples * 2;
        waveOutPrepareHeader(device, &headers[i], sizeof(WAVEHDR));
        headers[i].dwFlags |= WHDR_DONE;  // free to fill
    }
    want.lock();
    while (!stop_ && clockNow() < wantedUntil_) {
        want.unlock();
        for (WAVEHDR& header : headers) {
            if (!(header.dwFlags & WHDR_DONE)) continue;
            {
                const std::lock_guard lock(streamMutex_);
                if (stream_)
                    stream_->fill(rendered.data(), rendered.size(), clockNow());
                else
                    std::fill(rendered.begin(), rendered.end(), 0.0f);
            }
            auto* out = reinterpret_cast<int16_t*>(header.lpData);
            const bool silent = silenced_;
            for (int i = 0; i < kBufferSamples; ++i)
                out[i] = silent ? int16_t{0}
                                : static_cast<int16_t>(std::lround(
                                      std::clamp(rendered[static_cast<size_t>(i)], -1.0f, 1.0f) *
                                      32767.0f));
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            waveOutWrite(device, &header, sizeof(WAVEHDR));
        }
        // A buffer played, or a look at what is wanted a buffer's time later.
        WaitForSingleObject(done, 1000 * kBufferSamples / kRate + 1);
        want.lock();
    }
    want.unlock();
    waveOutReset(device);
    for (WAVEHDR& header : headers) waveOutUnprepareHeader(device, &header, sizeof(WAVEHDR));
    waveOutClose(device);
    CloseHandle(done);
    {
        const std::lock_guard lock(streamMutex_);
        stream_.reset();
    }
    want.lock();
    return true;
}

void Win32Audio::play(const ToneQueue* tones, std::chrono::steady_clock::time_point clockStart) {
    {
        const std::lock_guard want(wantMutex_);
        const std::lock_guard lock(streamMutex_);
        tones_ = tones;
        stream_.reset();  // made afresh from the new tones when the device next opens
        clockStart_ = clockStart;
        clockStarted_ = tones != nullptr;
        wantedUntil_ = -1;
        lastWanted_ = -1;
    }
    wantChanged_.notify_one();
    if (tones) keepUp(clockNow());
}

void Win32Audio::keepUp(double nowSeconds) {
    (void)nowSeconds;
    if (!keeper_.joinable() || !clockStarted_ || tones_ == nullptr) return;
    // Whatever is queued starts no earlier than the tick after it was queued, so
    // a new tone always moves the end of the timeline past the clock.
    const double quietFrom =
        static_cast<double>(tones_->endTick()) * kToneTickSeconds + kQuietAfterSeconds;
    if (quietFrom <= lastWanted_) return;
    lastWanted_ = quietFrom;
    {
        const std::lock_guard want(wantMutex_);
        wantedUntil_ = quietFrom;
    }
    wantChanged_.notify_one();
}

void Win32Audio::close() {
    if (!keeper_.joinable()) return;
    {
        const std::lock_guard want(wantMutex_);
        stop_ = true;
    }
    wantChanged_.notify_one();
    keeper_.join();
    tones_ = nullptr;
}

void Win32Audio::setMuted(bool muted) {
    silenced_ = muted || voice_.mute;
}

}  // namespace vq
