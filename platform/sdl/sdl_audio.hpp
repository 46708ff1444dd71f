#pragma once

#include <cstdint>

namespace vq {

// The sound card side of the tone generator. The window host opens it once,
// after its window, and closes it before the window goes; muting (the window
// out of focus, when the player asked for that) keeps the device running and
// plays silence, so the tune's timing never depends on it.
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio() { close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void open();
    void close();
    void setMuted(bool muted);
    bool muted() const { return muted_; }

private:
    uint32_t device_ = 0;   // SDL_AudioDeviceID; 0 while closed
    bool muted_ = false;
};

}  // namespace vq
