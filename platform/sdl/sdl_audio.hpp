#pragma once

#include <memory>

#include "platform/window/speaker_keeper.hpp"

namespace vq {

// SDL's audio device for the speaker keeper: 48 kHz floats, opened paused and
// started once the stream is in place; SDL's audio thread pulls the samples.
std::unique_ptr<SpeakerDevice> sdlSpeaker();

}  // namespace vq
