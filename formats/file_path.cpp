#include "formats/file_path.hpp"

#include <array>

#include "base/ascii_case.hpp"

namespace vq {

namespace {

// A name Windows takes for a device: its part before the first dot, trailing
// spaces dropped, is one of the devices' names.
bool isDeviceName(std::string_view name) {
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> kDevices = {"con", "prn",    "aux",
                                                                 "nul", "conin$", "conout$"};
    for (const std::string_view device : kDevices)
        if (equalsIgnoringCase(name, device)) return true;
    // com0..com9, lpt0..lpt9, and the superscript ¹ ² ³ Windows also counts.
    const bool port = name.size() >= 4 && (equalsIgnoringCase(name.substr(0, 3), "com") ||
                                           equalsIgnoringCase(name.substr(0, 3), "lpt"));
    if (!port) return false;
    const std::string_view digit = name.substr(3);
    return (digit.size() == 1 && std::isdigit(static_cast<unsigned char>(digit[0]))) ||
           digit == "\u00b9" || digit == "\u00b2" || digit == "\u00b3";
}

}  // namespace

std::string windowsDeviceNameIn(std::string_view path) {
    while (!path.empty()) {
        const size_t end = path.find_first_of("/\\");
        const std::string_view name = path.substr(0, end);
        if (isDeviceName(name)) return std::string(name);
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return "";
}

}  // namespace vq
