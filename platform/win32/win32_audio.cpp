/*
 * Turns the keeper's float samples into 16-bit mono and queues them on a waveOut device. A
 * successful open() comes first, then start() readies the buffers, feed() runs again and again,
 * and close() takes back what is still queued. The device marks a played buffer done and signals
 * an event; feed() refills the marked buffers, then sleeps on that event, which paces its caller.
 */
#include "platform/win32/win32_audio.hpp"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vq {

namespace {

constexpr int kRate = 48000;
// About 11 ms a buffer, four of them queued: a tone edge is never heard late by
// more than a staccato gap's worth.
constexpr int kBufferSamples = 512;
constexpr int kBuffers = 4;

std::string errorText(MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = L"";
    waveOutGetErrorTextW(result, text, MAXERRORLENGTH);
    // A UTF-16 unit takes at most three bytes in UTF-8.
    char narrow[MAXERRORLENGTH * 3] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

class Win32Speaker : public SpeakerDevice {
public:
    int open(SpeakerKeeper& keeper, std::string& why) override {
        keeper_ = &keeper;
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = kRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = kRate * 2;
        const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, &format,
                                            reinterpret_cast<DWORD_PTR>(done_), 0, CALLBACK_EVENT);
        if (opened != MMSYSERR_NOERROR) {
            CloseHandle(done_);
            done_ = nullptr;
            device_ = nullptr;
            why = errorText(opened);
            return 0;
        }
        return kRate;
    }

    void start() override {
        for (int i = 0; i < kBuffers; ++i) {
            samples_[i].assign(kBufferSamples, 0);
            headers_[i] = WAVEHDR{};
            headers_[i].lpData = reinterpret_cast<LPSTR>(samples_[i].data());
            headers_[i].dwBufferLength = kBufferSamples * 2;
            waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
            // Marked as if already played, so the first feed() fills and queues all four.
            headers_[i].dwFlags |= WHDR_DONE;  // free to fill
        }
    }

    bool isFed() const override { return true; }

    // One wake can stand for several played buffers, since the event holds a single signal, so
    // each call looks at every header. The wait is at most 11 ms: 512000 / 48000 gives 10, plus 1.
    void feed() override {
        for (WAVEHDR& header : headers_) {
            if (!(header.dwFlags & WHDR_DONE)) continue;
            keeper_->fill(rendered_.data(), rendered_.size());
            auto* out = reinterpret_cast<int16_t*>(header.lpData);
            for (int i = 0; i < kBufferSamples; ++i)
                out[i] = static_cast<int16_t>(std::lround(
                    std::clamp(rendered_[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f));
            // Cleared before the write: cleared after it, this could wipe the mark of a buffer
            // already played, which would then never be refilled.
            header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            waveOutWrite(device_, &header, sizeof(WAVEHDR));
        }
        // A buffer played, or a look at what is wanted a buffer's time later.
        WaitForSingleObject(done_, 1000 * kBufferSamples / kRate + 1);
    }

    void close() override {
        if (!device_) return;
        // Ends playback and hands every queued buffer back; a header still queued cannot be
        // unprepared.
        waveOutReset(device_);
        for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
        waveOutClose(device_);
        CloseHandle(done_);
        device_ = nullptr;
        done_ = nullptr;
    }

private:
    SpeakerKeeper* keeper_ = nullptr;
    HWAVEOUT device_ = nullptr;
    HANDLE done_ = nullptr;
    // The headers point into these, so they must not be resized while the device has them.
    std::array<std::vector<int16_t>, kBuffers> samples_;
    std::array<WAVEHDR, kBuffers> headers_{};
    std::vector<float> rendered_ = std::vector<float>(kBufferSamples);
};

}  // namespace

std::unique_ptr<SpeakerDevice> win32Speaker() {
    return std::make_unique<Win32Speaker>();
}

}  // namespace vq
