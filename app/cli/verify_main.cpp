// vardenquest-verify: the verify command alone, built as WebAssembly for Node.js
// beside the page, so the corpus is checked by the game as the browser runs it.
// Takes the command line of `vardenquest verify`, its first word included.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/verify_command.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "verify") {
        std::fprintf(stderr, "usage: vardenquest-verify verify [--json] FILE...\n");
        return 2;
    }
    return vq::runVerifyCommand(std::vector<std::string>(argv + 2, argv + argc));
}
