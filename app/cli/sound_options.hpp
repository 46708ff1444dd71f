#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

enum class OptionResult { NotMine, Taken, Bad };

// Takes args[i] (and its value) when it is a sound option; on Bad, error says why.
OptionResult parseSoundOption(const std::vector<std::string>& args, std::size_t& i,
                              SoundOptions& options, std::string& error);

// The help lines of the options about what is heard, and of the files of the music.
const char* soundVoiceHelp();
const char* soundFilesHelp();

// Writes the tone log and the WAV file asked for; false with a message on failure.
bool writeSoundFiles(const SoundOptions& options, const ToneRecording& recording, double endSeconds,
                     std::string& error);

}  // namespace vq
