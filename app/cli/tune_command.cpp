/*
 * Plays the music strings given as operands on one machine with a virtual clock, collecting their
 * tones in memory. Output comes only after the last string has played, as log text on standard
 * output or through writeSoundFiles, so a string that fails leaves none. Exit status is 2 for
 * wrong usage, 1 for a failed string or file, and 0 otherwise.
 */
#include "app/cli/tune_command.hpp"

#include <cstdio>
#include <span>
#include <utility>

#include "app/cli/sound_files.hpp"
#include "app/cli/sound_options.hpp"
#include "app/cli/standard_output.hpp"
#include "base/fatal_error.hpp"
#include "base/printable_text.hpp"
#include "game/machine.hpp"
#include "game/machine_services.hpp"
#include "platform/headless/virtual_clock_host.hpp"
#include "sound/tone_log.hpp"

namespace vq {

namespace {

// Returns the usage status so that a caller can report and leave in one statement.
int tuneUsage(const std::string& message) {
    std::fprintf(stderr,
                 "vardenquest tune: %s\nTry 'vardenquest tune --help' for more information.\n",
                 printableText(message).c_str());
    return 2;
}

// The tune's options: those of the sound, and --help.
std::vector<CommandOption> tuneOptions(SoundOptions& options, bool& help) {
    // The rows write into options and help while the arguments are parsed, so both must live as
    // long as the table.
    std::vector<CommandOption> table = soundVoiceOptions(options);
    for (CommandOption& row : soundFileOptions(options)) table.push_back(std::move(row));
    table.push_back({.name = "--help",
                     .take = takeFlag(help),
                     .help = "show this help and exit",
                     .last = true});
    return table;
}

void printTuneHelp(std::span<const CommandOption> table) {
    std::printf(
        "Usage: vardenquest tune [OPTION]... STRING...\n"
        "Play music command strings in order, from the start values of the music state,\n"
        "on a virtual clock, and write what they queue. Without --tone-log or --wav the\n"
        "tone log goes to standard output.\n"
        "\n%s",
        optionHelp(table, [](const CommandOption&) { return true; }).c_str());
}

}  // namespace

int runTuneCommand(const std::vector<std::string>& args) {
    SoundOptions options;
    bool help = false;
    const std::vector<CommandOption> table = tuneOptions(options, help);
    GivenOptions given;
    if (const std::string problem = parseOptions(table, args, Operands::Taken, given);
        !problem.empty())
        return tuneUsage(problem);
    // Comes before the check for strings, so that --help alone is not a usage error.
    if (help) {
        printTuneHelp(table);
        return 0;
    }
    const std::vector<std::string>& strings = given.operands;
    if (strings.empty()) return tuneUsage("no music string given");

    // The voice options do not reach this machine: they shape only the WAV file, and the tone log
    // is the same with or without --mute.
    VirtualClockHost host;
    Machine machine(host);
    ToneRecording recording;
    // Attached before the first string, and kept for all of them, so the tones form one timeline.
    machine.tones.record(&recording);
    for (std::size_t n = 0; n < strings.size(); ++n) {
        try {
            playMusic(machine, strings[n]);
        } catch (const FatalError& error) {
            // Strings are counted from 1 in the message, as the user typed them.
            std::fprintf(stderr, "vardenquest tune: string %zu: %s in %s\n", n + 1,
                         error.message().c_str(), printableText(error.where()).c_str());
            return 1;
        }
    }
    machine.tones.record(nullptr);
    const double endSeconds = host.seconds();
    if (!options.wantsRecording()) {
        // A failed write is not told here; its reason stays for standardOutputFailure.
        putStandardOutput(toneLogText(recording));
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
