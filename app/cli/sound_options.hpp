#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/cli/option_table.hpp"
#include "sound/square_voice.hpp"
#include "sound/tone_queue.hpp"

namespace vq {

// The command-line options about sound: the speaker's voice, and the files a run
// can leave of its music.
struct SoundOptions {
    VoiceSettings voice;
    std::string toneLogPath;
    std::string wavPath;
    bool wantsRecording() const { return !toneLogPath.empty() || !wavPath.empty(); }
};

inline constexpr int kWavSampleRate = 48000;

// The options about what is heard (--volume, --mute, --speaker), and about the
// files a run leaves of its music (--tone-log, --wav), as rows of a command's
// option table that take their values into `options`.
std::vector<CommandOption> soundVoiceOptions(SoundOptions& options);
std::vector<CommandOption> soundFileOptions(SoundOptions& options);

}  // namespace vq
