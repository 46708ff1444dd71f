#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

namespace vq {

// Silent until the tone generator has a voice: no device is opened yet.

void SdlAudio::open() {}

void SdlAudio::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudio::setMuted(bool muted) { muted_ = muted; }

}  // namespace vq
