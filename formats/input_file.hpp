#pragma once

#include <string>

namespace vq {

// Reads the whole of a regular file into bytes; a folder, a pipe or a device is
// refused, and a read that fails partway is an error, never a shorter file.
// False with "cannot read PATH: reason" in error.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);
// The same refusals without reading: true when path is a regular file.
bool checkReadableFile(const std::string& path, std::string& error);

}  // namespace vq
