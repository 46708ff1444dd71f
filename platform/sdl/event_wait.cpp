#include "platform/sdl/event_wait.hpp"

#include <SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include "platform/stop_signal.hpp"

namespace vq {

namespace {

// Without a descriptor to wake it, a stop is looked for this often.
constexpr int kStopLookMilliseconds = 200;

void drain(int fd) {
    char bytes[512];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

EventWait::~EventWait() {
    if (pushed_[0] >= 0) {
        SDL_DelEventWatch(&EventWait::eventPushed, this);
        close(pushed_[0]);
        close(pushed_[1]);
    }
    if (devices_ >= 0) close(devices_);
}

void EventWait::attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    connection_ = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        connection_ = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    if (connection_ < 0) return;
    mainThread_ = SDL_ThreadID();
    if (pushed_[0] < 0 && pipe2(pushed_, O_NONBLOCK | O_CLOEXEC) == 0)
        SDL_AddEventWatch(&EventWait::eventPushed, this);
    if (devices_ < 0) {
        devices_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // A new device node, and the permissions its manager gives it after.
        if (devices_ >= 0 && inotify_add_watch(devices_, "/dev/input", IN_CREATE | IN_ATTRIB) < 0) {
            close(devices_);
            devices_ = -1;
        }
    }
}

// Called on the thread that pushes the event; the game's own thread pushes
// its events while it gathers them, and needs no waking.
int EventWait::eventPushed(void* self, SDL_Event*) {
    auto* wait = static_cast<EventWait*>(self);
    if (SDL_ThreadID() != wait->mainThread_) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wait->pushed_[1], &byte, 1);
    }
    return 1;
}

void EventWait::wait(int milliseconds) {
    if (pushed_[0] >= 0) drain(pushed_[0]);
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    if (stopRequested()) return;
    if (connection_ < 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds < 0
                                          ? kStopLookMilliseconds
                                          : std::min(milliseconds, kStopLookMilliseconds));
        return;
    }
    // A stop signal writes to its descriptor, so it ends the poll as a key does.
    pollfd watched[4] = {{connection_, POLLIN, 0},
                         {stopWakeDescriptor(), POLLIN, 0},
                         {pushed_[0], POLLIN, 0},
                         {devices_, POLLIN, 0}};
    poll(watched, 4, milliseconds);
    if (devices_ >= 0 && (watched[3].revents & POLLIN)) drain(devices_);
}

}  // namespace vq
