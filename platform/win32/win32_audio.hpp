#pragma once

#include <memory>

#include "platform/window/speaker_keeper.hpp"

namespace vq {

// waveOut for the speaker keeper: 48 kHz, 16 bits, four buffers of about 11 ms
// the keeper's thread fills as they come back.
std::unique_ptr<SpeakerDevice> win32Speaker();

}  // namespace vq
