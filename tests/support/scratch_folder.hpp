#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vq::testing {

// A folder of one test's own under the temporary folder, removed with all it
// holds when the test is done. Its name carries the test's name and a random
// part, and it is made only where nothing stood: two checkouts running their
// suites at once, or the same test in two processes, never share a file.
class ScratchFolder {
public:
    ScratchFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string stem = "vq";
        if (test != nullptr)
            stem += std::string("-") + test->test_suite_name() + "-" + test->name();
        for (char& c : stem) {
            const bool plain =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!plain) c = '-';
        }
        std::random_device entropy;
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                base / (stem + "-" + std::to_string(entropy()) + std::to_string(entropy()));
            if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
        }
        if (path_.empty())
            throw std::runtime_error("could not make a scratch folder under " + base.string());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of NAME inside the folder, as a string for the command line.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace vq::testing
