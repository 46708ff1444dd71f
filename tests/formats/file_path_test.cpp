/*
 * Checks the search of a path for a name Windows reserves for devices, and the conversion of UTF-8
 * names to filesystem paths and back.
 */
#include "formats/file_path.hpp"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(FilePath, WindowsDeviceNamesAreFoundInAnyFolderCaseAndExtension) {
    // The device is the whole path component as written, with its case and extension, even for a
    // folder in the middle; empty means none was found.
    const struct {
        const char* path;
        const char* device;
    } cases[] = {
        {"C:\\con", "con"},
        {"C:\\users\\Spiele \u00dc\\NUL", "NUL"},
        {"shots/Com1.png", "Com1.png"},
        {"lpt9", "lpt9"},
        {"a\\aux.txt\\b", "aux.txt"},
        {"prn .log", "prn .log"},
        {"com\u00b2", "com\u00b2"},
        {"CONOUT$", "CONOUT$"},
        // Names that only look like one.
        {"C:\\console", ""},
        {"shots/com10.png", ""},
        {"lpt", ""},
        {"null", ""},
        {"my con", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(windowsDeviceNameIn(c.path), c.device) << c.path;
}

TEST(FilePath, AUtf8NameComesBackAsItWent) {
    for (const char* name :
         {"Spiele \u00dc/shots", "\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b",
          "\u30b2\u30fc\u30e0 caf\u00e9.vqd"}) {
        // A path holds wide characters on Windows and bytes on POSIX systems, so the names go
        // beyond ASCII.
        const std::filesystem::path path = pathOfUtf8(name);
        EXPECT_EQ(utf8OfPath(path), name);
        EXPECT_EQ(utf8OfPath(path.filename()), utf8OfPath(pathOfUtf8(name).filename()));
    }
}

}  // namespace
}  // namespace vq
