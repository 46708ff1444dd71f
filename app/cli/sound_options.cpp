/*
 * Builds the option-table rows for sound, each pairing its help text with a function that stores
 * the value in the caller's SoundOptions. The rows refer to that object rather than hold a copy,
 * so it must outlive the table. A refused value leaves its setting as it was.
 */
#include "app/cli/sound_options.hpp"

#include <charconv>
#include <string>

namespace vq {

std::vector<CommandOption> soundVoiceOptions(SoundOptions& options) {
    VoiceSettings& voice = options.voice;
    return {
        {.name = "--volume",
         .value = "0-100",
         .needs = "a whole number from 0 to 100",
         .take =
             [&voice](const std::string& text) {
                 // The whole text must be the number: "80%" parses as 80 but stops before the end
                 // and is refused, as are "", "+5" and "101".
                 int volume = -1;
                 const auto r = std::from_chars(text.data(), text.data() + text.size(), volume);
                 if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || volume < 0 ||
                     volume > 100)
                     return false;
                 voice.volume = volume;
                 return true;
             },
         .help = "loudness of the speaker (default 60)"},
        {.name = "--mute",
         .take = takeFlag(voice.mute),
         .help = "no sound; the music keeps its time"},
        {.name = "--speaker",
         .value = "soft|raw",
         .needs = "soft or raw",
         .take =
             [&voice](const std::string& text) {
                 // Only these two exact spellings pass, so below anything but "soft" means raw.
                 if (text != "soft" && text != "raw") return false;
                 voice.speaker = text == "soft" ? SpeakerSound::Soft : SpeakerSound::Raw;
                 return true;
             },
         .help = "a small speaker in a case (default) or the bare square"},
    };
}

// A path left empty means that file is not wanted. The 48 kHz in the help is written by hand and
// must agree with kWavSampleRate.
std::vector<CommandOption> soundFileOptions(SoundOptions& options) {
    return {
        {.name = "--tone-log",
         .value = "FILE",
         .needs = "a file",
         .take = takeText(options.toneLogPath),
         .help = "write every queued tone: START_TICK KIND HZ TICKS"},
        {.name = "--wav",
         .value = "FILE",
         .needs = "a file",
         .take = takeText(options.wavPath),
         .help = "write the music as a 48 kHz mono 16-bit WAV file"},
    };
}

}  // namespace vq
