#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace vq::testing {

// Points the process's standard output at another file (such as /dev/full) for
// as long as it lives, so that writing "/dev/stdout" reaches that file.
class StandardOutputTo {
public:
    explicit StandardOutputTo(const std::string& path) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (saved_ < 0 || fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
            throw std::runtime_error("cannot point standard output at " + path);
        ::close(fd);
    }
    ~StandardOutputTo() {
        std::fflush(stdout);
        std::clearerr(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    StandardOutputTo(const StandardOutputTo&) = delete;
    StandardOutputTo& operator=(const StandardOutputTo&) = delete;

private:
    int saved_ = -1;
};

}  // namespace vq::testing
