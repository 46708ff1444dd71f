#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vq {

class RunOutputs;

// The end of a run's files: when the run went well they go in place (one that
// cannot be put there fails the run with status 1); when it failed, none of
// them stays, and stderr says how many that was, with `unfinished` files given
// up before they were held (the music of a run that stopped). Returns the
// run's status.
int keepRunOutputs(RunOutputs& outputs, bool runFailed, int status, std::size_t unfinished = 0);

// The files one run reads and writes, each with what named it, so that before
// the run starts no output can land on another output or on an input. Two
// names of one file are found through links, "..", and hard links.
class RunFiles {
public:
    // what: "--record", "--script", "shot menu", "match title.png"; where, when
    // given, places it ("script line 4").
    void input(std::string what, std::string path, std::string where = "");
    void output(std::string what, std::string path, std::string where = "");

    // "" when every output is a file of its own, otherwise one line naming the
    // first two names of one file. The same output named twice (a script that
    // takes a shot of one name twice) is one output.
    std::string problem() const;
    // The same for a file the run is about to write that was not known before
    // it started, such as a replayed demo's shot.
    std::string problemWith(const std::string& what, const std::string& path) const;

private:
    struct File {
        std::string what, path, where, key;
        bool output = false;
        bool hardLinked = false;  // has a second name of its own, found once
    };
    static File fileOf(std::string what, std::string path, std::string where, bool output);
    static std::string clash(const File& written, const File& other);

    std::vector<File> files_;
};

}  // namespace vq
