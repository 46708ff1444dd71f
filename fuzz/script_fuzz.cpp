// Any bytes given as a headless script either parse or are refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script =
        vq::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script && error.rfind("script line ", 0) != 0) __builtin_trap();
    return 0;
}
