#include <memory>
#include <string>

#include "platform/window_host.hpp"

namespace vq {

std::unique_ptr<Host> openWindowHost(const WindowOptions&, std::string& error) {
    error = "this build has no window yet; to play without one: vardenquest --headless --script FILE";
    return nullptr;
}

}  // namespace vq
