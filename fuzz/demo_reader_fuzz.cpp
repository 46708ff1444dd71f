// Any bytes given as a demo either read as one, writing back to text that reads
// as the same demo, or are refused with a message naming the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/demo/demo_file.hpp"
#include "platform/demo/demo_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto demo =
        vq::parseDemo(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!demo) {
        if (error.rfind("demo line ", 0) != 0) __builtin_trap();
        return 0;
    }
    const std::string text = vq::formatDemo(*demo);
    const auto again = vq::parseDemo(text, error);
    if (!again || vq::formatDemo(*again) != text) __builtin_trap();
    return 0;
}
