/*
 * Finds the documents folder and reads and replaces whole files through POSIX descriptors. Reads
 * pass through readFile(), which checks the opened file before taking its bytes; readTextFile()
 * adds a bound on line length. writeFileAtomic() goes in a fixed order: folder, temporary file,
 * sync, hook, rename, folder sync. removeLeftoverTemporaries() relies on the temporary name chosen
 * there, so the two must change together. The folder override and the hook are shared by the whole
 * process.
 */
#include "engine/host/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
#define VELMO_FILES_MOBILE 1
#include <SDL.h>
#endif

namespace eng {

namespace {

std::string overrideDir;
Files::BeforeRenameHook beforeRename;

// A lone "/" is kept, since without its slash the root would become an empty path.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An unset variable and one set to nothing both give the empty text, so the lookups below treat
// them alike.
std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The folder part of a path ("." when it has none).
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: of 10 bytes with 4 taken, the next turn starts at
        // the fifth with 6 left. An empty text writes nothing and counts as success.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool fsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Flushes a folder's entries (the rename) to disk, as far as the file system
// allows: some cannot sync a folder at all.
void syncFolder(const std::string& folder) {
    // Failures in here are not reported, because the rename has already happened and the new file
    // is in place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsyncRetrying(fd);
    ::close(fd);
}

}  // namespace

std::string Files::documentsDir() {
    if (!overrideDir.empty()) return overrideDir;
    if (std::string env = envText("VELMO_DOCUMENTS"); !env.empty()) return withoutTrailingSlash(env);
#if defined(VELMO_FILES_MOBILE)
    // SDL allocates the returned text, so it is copied before SDL_free. A null result falls
    // through to the environment variables.
    if (char* pref = SDL_GetPrefPath("kesaro", "velmo")) {
        const std::string path(pref);
        SDL_free(pref);
        return documentsDirOfPrefPath(path);
    }
#endif
    if (std::string xdg = envText("XDG_DOCUMENTS_DIR"); !xdg.empty()) return withoutTrailingSlash(xdg);
    if (std::string home = envText("HOME"); !home.empty()) return withoutTrailingSlash(home) + "/Documents";
    return ".";
}

std::string Files::documentsDirOfPrefPath(const std::string& prefPath) {
    const std::string path = withoutTrailingSlash(prefPath);
    constexpr std::string_view names = "/kesaro/velmo";
    // The size must be greater, not equal: a path made of the two names alone is kept, as cutting
    // them would leave nothing. "/data/kesaro/velmo/" gives "/data".
    if (path.size() > names.size() && path.compare(path.size() - names.size(), names.size(), names) == 0)
        return path.substr(0, path.size() - names.size());
    return path;
}

void Files::setDocumentsDir(const std::string& path) {
    overrideDir = path.empty() ? std::string() : withoutTrailingSlash(path);
}

std::optional<std::string> Files::readFile(const std::string& path, std::size_t maxBytes, ReadFailure* why) {
    ReadFailure ignored;
    // With a local to point at, the rest can set the reason without asking for null. CannotOpen is
    // set up front, so each early return that names no other reason reports that one.
    if (!why) why = &ignored;
    *why = ReadFailure::CannotOpen;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block us
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;

    struct stat info {};
    // fstat looks at the descriptor already open, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        *why = ReadFailure::TooLarge;
        return std::nullopt;
    }

    std::string bytes;
    // The size only saves reallocations; the loop reads until read gives 0, whatever fstat said.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow while we read it: the bound holds all the same.
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
            ::close(fd);
            *why = ReadFailure::TooLarge;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    *why = ReadFailure::None;
    return bytes;
}

std::optional<std::string> Files::readTextFile(const std::string& path, const std::string& what, std::string& error) {
    ReadFailure why;
    std::optional<std::string> text = readFile(path, MAX_TEXT_BYTES, &why);
    if (!text) {
        error = why == ReadFailure::TooLarge ? "the " + what + " " + path + " is larger than 16 MiB"
                                             : "cannot open the " + what + " " + path;
        return std::nullopt;
    }
    std::size_t start = 0;
    // For "ab\ncd" the lines start at 0 and 3; the next start is 6, past the size of 5, and ends
    // the loop. A last line without a newline is therefore measured too.
    for (int line = 1; start <= text->size(); ++line) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::size_t length = end - start;
        // The carriage return of a CRLF ending is not counted. The test for length comes first,
        // since an empty first line has no byte before its end.
        if (length > 0 && (*text)[end - 1] == '\r') --length;
        if (length > MAX_LINE_BYTES) {
            error = what + " line " + std::to_string(line) + ": longer than " + std::to_string(MAX_LINE_BYTES) +
                    " bytes";
            return std::nullopt;
        }
        start = end + 1;
    }
    error.clear();
    return text;
}

bool Files::writeFileAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') return false;
    const std::string folder = parentOf(path);
    if (!makeDirs(folder)) return false;

    // A temporary name of its own in the same folder: two processes writing
    // the same file never share (and truncate) one temporary file.
    std::string temp = path + ".tmp.XXXXXX";
    int fd;
    do {
        // mkostemp writes the chosen letters into temp itself, so temp names the real file from
        // here on. It creates the file for its owner alone, hence the fchmod that follows.
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    ::fchmod(fd, 0644);

    // The bytes must be on disk before the rename; otherwise a power loss could leave the final
    // name on a file without its content.
    const bool written = writeAll(fd, bytes) && fsyncRetrying(fd);
    // Closed whether or not the write worked, so the descriptor is not leaked; an error that shows
    // up only at close also fails the write.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return false;
    }

    if (beforeRename && !beforeRename(temp)) return false;  // simulated interruption

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // From here the file holds the new bytes whole; syncing the folder makes
    // the rename itself survive a power loss (else the old file comes back,
    // also whole).
    syncFolder(folder);
    return true;
}

int Files::removeLeftoverTemporaries(const std::string& path, double minAgeSeconds) {
    const std::string folder = parentOf(path);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. "saves/a.dat" gives the prefix "a.dat.tmp.".
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp.";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        // The name mkostemp gives: the prefix and six letters or digits.
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view tail = name.substr(prefix.size());
        if (!std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        const std::string file = folder + "/" + std::string(name);
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a fitting name is passed over.
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (std::difftime(now, info.st_mtime) < minAgeSeconds) continue;  // maybe still being written
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool Files::exists(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link whose target is gone counts as not existing.
    return ::stat(path.c_str(), &info) == 0;
}

bool Files::makeDirs(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Only this answer counts: a folder that was there before, or that another process made
    // meanwhile, is a success, and a plain file at the path is not.
    return std::filesystem::is_directory(path, error);
}

void Files::setBeforeRenameHook(BeforeRenameHook hook) { beforeRename = std::move(hook); }

}  // namespace eng
