#pragma once

#include <stdexcept>
#include <string>

#include "game/machine.hpp"
#include "platform/headless/headless_host.hpp"

namespace vq::testing {

inline Script scriptOf(const std::string& text) {
    std::string error;
    auto script = parseScript(text, error);
    if (!script) throw std::invalid_argument(error);
    return *script;
}

// A machine on the headless host, driven by a script given as text. The host
// throws HeadlessStop when the script runs out while the game still runs.
struct TestMachine {
    explicit TestMachine(const std::string& scriptText = "", const std::string& outputFolder = ".")
        : host(scriptOf(scriptText), outputFolder), machine(host) {}

    HeadlessHost host;
    Machine machine;
};

}  // namespace vq::testing
