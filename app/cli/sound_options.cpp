#include "app/cli/sound_options.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "formats/output_file.hpp"
#include "formats/wav_file.hpp"
#include "sound/tone_log.hpp"

namespace vq {

OptionResult parseSoundOption(const std::vector<std::string>& args, std::size_t& i,
                              SoundOptions& options, std::string& error) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
        if (i + 1 >= args.size()) return false;
        out = args[++i];
        return !out.empty();
    };
    if (a == "--tone-log") {
        if (value(options.toneLogPath)) return OptionResult::Taken;
        error = "--tone-log needs a file";
    } else if (a == "--wav") {
        if (value(options.wavPath)) return OptionResult::Taken;
        error = "--wav needs a file";
    } else if (a == "--mute") {
        options.voice.mute = true;
        return OptionResult::Taken;
    } else if (a == "--volume") {
        std::string text;
        int volume = -1;
        if (value(text)) {
            const auto r = std::from_chars(text.data(), text.data() + text.size(), volume);
            if (r.ec == std::errc{} && r.ptr == text.data() + text.size() && volume >= 0 &&
                volume <= 100) {
                options.voice.volume = volume;
                return OptionResult::Taken;
            }
        }
        error = "--volume needs a whole number from 0 to 100";
    } else if (a == "--speaker") {
        std::string text;
        value(text);
        if (text == "soft" || text == "raw") {
            options.voice.speaker = text == "soft" ? SpeakerSound::Soft : SpeakerSound::Raw;
            return OptionResult::Taken;
        }
        error = "--speaker needs soft or raw";
    } else {
        return OptionResult::NotMine;
    }
    return OptionResult::Bad;
}

const char* soundVoiceHelp() {
    return "  --volume 0-100            loudness of the speaker (default 60)\n"
           "  --mute                    no sound; the music keeps its time\n"
           "  --speaker soft|raw        a small speaker in a case (default) or the bare square\n";
}

const char* soundFilesHelp() {
    return "  --tone-log FILE           write every queued tone: START_TICK KIND HZ TICKS\n"
           "  --wav FILE                write the music as a 48 kHz mono 16-bit WAV file\n";
}

bool writeSoundFiles(const SoundOptions& options, const ToneRecording& recording, double endSeconds,
                     std::string& error) {
    if (!options.toneLogPath.empty()) {
        if (!writeWholeFile(options.toneLogPath, toneLogText(recording), error)) return false;
    }
    if (!options.wavPath.empty()) {
        // Refused before a sample is made: a WAV file's sizes are 32-bit.
        const std::size_t count = renderedSampleCount(recording, kWavSampleRate, endSeconds);
        if (count > kWavMostSamples) {
            const double hours = renderedSeconds(recording, endSeconds) / 3600.0;
            const double most = static_cast<double>(kWavMostSamples) / kWavSampleRate / 3600.0;
            char runs[96];
            std::snprintf(runs, sizeof runs,
                          "the music runs %.12g hours, a WAV file holds %.12g at most",
                          std::floor(hours), std::floor(most));
            error = "cannot write " + options.wavPath + ": " + runs;
            return false;
        }
        WavFile wav(options.wavPath, count, kWavSampleRate);
        renderRecordingInBlocks(
            recording, kWavSampleRate, options.voice, endSeconds,
            [&](const int16_t* samples, std::size_t n) { return wav.write(samples, n); });
        if (!wav.commit()) {
            error = wav.error();
            return false;
        }
    }
    return true;
}

}  // namespace vq
