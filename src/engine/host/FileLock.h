#pragma once
// An advisory lock between processes on a lock file (flock): held from the
// constructor to the destructor, so two processes that take it in turn never
// interleave what they do under it. Where the platform or the folder allows
// no lock (no flock, a read-only folder, a file system without locks), the
// lock is simply not held and the caller goes on without it.

#include <string>

namespace eng {

class FileLock {
public:
    // Creates the lock file when it is missing (its folder must exist) and
    // waits for the lock at most timeoutSeconds: a process that holds it
    // for longer (stopped, say) does not freeze this one.
    explicit FileLock(const std::string& path, double timeoutSeconds = 2.0);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace eng
