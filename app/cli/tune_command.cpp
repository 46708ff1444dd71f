#include "app/cli/tune_command.hpp"

#include <cstdio>
#include <set>

#include "app/cli/sound_options.hpp"
#include "base/fatal_error.hpp"
#include "base/printable_text.hpp"
#include "game/machine.hpp"
#include "game/machine_services.hpp"
#include "platform/headless/virtual_clock_host.hpp"
#include "sound/tone_log.hpp"

namespace vq {

namespace {

int tuneUsage(const std::string& message) {
    std::fprintf(stderr,
                 "vardenquest tune: %s\nTry 'vardenquest tune --help' for more information.\n",
                 printableText(message).c_str());
    return 2;
}

void printTuneHelp() {
    std::printf(
        "Usage: vardenquest tune [OPTION]... STRING...\n"
        "Play music command strings in order, from the start values of the music state,\n"
        "on a virtual clock, and write what they queue. Without --tone-log or --wav the\n"
        "tone log goes to standard output.\n"
        "\n%s%s"
        "  --help                    show this help and exit\n",
        soundVoiceHelp(), soundFilesHelp());
}

}  // namespace

int runTuneCommand(const std::vector<std::string>& args) {
    SoundOptions options;
    std::vector<std::string> strings;
    bool optionsEnded = false;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || a.rfind("--", 0) != 0) {
            strings.push_back(a);
            continue;
        }
        if (!given.insert(a).second) return tuneUsage(a + " is given twice");
        if (a == "--help") {
            printTuneHelp();
            return 0;
        }
        std::string error;
        switch (parseSoundOption(args, i, options, error)) {
            case OptionResult::Taken:
                continue;
            case OptionResult::Bad:
                return tuneUsage(error);
            case OptionResult::NotMine:
                return tuneUsage("unknown option '" + quotedInput(a) + "'");
        }
    }
    if (strings.empty()) return tuneUsage("no music string given");

    VirtualClockHost host;
    Machine machine(host);
    ToneRecording recording;
    machine.tones.record(&recording);
    for (std::size_t n = 0; n < strings.size(); ++n) {
        try {
            playMusic(machine, strings[n]);
        } catch (const FatalError& error) {
            std::fprintf(stderr, "vardenquest tune: string %zu: %s in %s\n", n + 1,
                         error.message().c_str(), printableText(error.where()).c_str());
            return 1;
        }
    }
    machine.tones.record(nullptr);
    const double endSeconds = host.seconds();
    if (!options.wantsRecording()) {
        std::fputs(toneLogText(recording).c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!writeSoundFiles(options, recording, endSeconds, error)) {
        std::fprintf(stderr, "vardenquest tune: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace vq
