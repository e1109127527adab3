/*
 * Tries for an exclusive lock without blocking, sleeping two milliseconds between tries until a
 * steady-clock deadline passes; the destructor gives back what was got.
 */
#include "engine/host/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#if __has_include(<sys/file.h>)
#include <sys/file.h>
#define VELMO_HAS_FLOCK 1
#endif

namespace eng {

FileLock::FileLock(const std::string& path, double timeoutSeconds) {
#if defined(VELMO_HAS_FLOCK)
    do {
        // O_NOFOLLOW makes the open fail when the path's last part is a symbolic link.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks here
        // Checked after a try, so a timeout of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
#else
    (void)path;
    (void)timeoutSeconds;
#endif
}

FileLock::~FileLock() {
#if defined(VELMO_HAS_FLOCK)
    if (held_) ::flock(fd_, LOCK_UN);
#endif
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
