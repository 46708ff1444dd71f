/*
 * Opens one SDL playback device and feeds it from a SpeakerKeeper. The calls go startSystem, open,
 * start, then close and stopSystem. From start to close, SDL's audio thread runs the callback,
 * which has the keeper fill each buffer, so the keeper must outlive the open device.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <string>

#include "platform/sdl/quiet_stderr.hpp"

namespace vq {

namespace {

constexpr int kWantedRate = 48000;
// About 11 ms a buffer: short enough that a tone edge is never heard late by
// more than a staccato gap's worth.
constexpr Uint16 kBufferSamples = 512;

class SdlSpeaker : public SpeakerDevice {
public:
    bool startSystem(std::string& why) override {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
        why = SDL_GetError();
        return false;
    }

    void stopSystem() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

    int open(SpeakerKeeper& keeper, std::string& why) override {
        SDL_AudioSpec wanted{};
        wanted.freq = kWantedRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.samples = kBufferSamples;
        wanted.callback = &SdlSpeaker::callback;
        wanted.userdata = &keeper;
        SDL_AudioSpec obtained{};
        const QuietStderr quiet;
        // Only the rate may differ from what was asked; SDL converts the rest, so the callback can
        // count on mono floats.
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            why = SDL_GetError();
            return 0;
        }
        // The rate the device really runs at, perhaps not 48000; 0 is kept for failure.
        return obtained.freq;
    }

    // Opened paused: the stream is in place before the first callback.
    void start() override { SDL_PauseAudioDevice(device_, 0); }

    void close() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

private:
    // SDL gives the length in bytes: 2048 of them are 512 four-byte floats.
    static void callback(void* keeper, uint8_t* bytes, int length) {
        static_cast<SpeakerKeeper*>(keeper)->fill(reinterpret_cast<float*>(bytes),
                                                  static_cast<std::size_t>(length) / sizeof(float));
    }

    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<SpeakerDevice> sdlSpeaker() {
    return std::make_unique<SdlSpeaker>();
}

}  // namespace vq
