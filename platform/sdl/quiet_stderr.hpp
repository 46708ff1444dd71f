#pragma once

namespace vq {

// Sound libraries (ALSA above all) write their own complaints straight to
// stderr while SDL tries them one after another; the player gets our one line
// instead. For as long as one of these lives, stderr goes to a file of its own;
// at its end the program's own lines ("vardenquest: ...") written meanwhile are
// passed on, in their order, and the rest dropped. The descriptor is the whole
// program's and the game's thread goes on meanwhile: a window closed or a stop
// signal at that moment still has its line said.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    void passOnOwnLines() const;

    int held_ = -1;
    int saved_ = -1;
};

}  // namespace vq
