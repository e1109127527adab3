#pragma once
// File access of the host: the user's documents folder and whole-file reads
// and writes. Writes are atomic: a new file is written beside the old one,
// flushed to disk and renamed over it, so a failed or interrupted write
// leaves the previous file whole.
//
// Paths are plain UTF-8 file-system paths; failures are results (nullopt or
// false), never exceptions.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Files {
public:
    Files() = delete;

    // The user's documents folder, without a trailing slash. In order: the
    // folder given to setDocumentsDir (the host's --documents option), the
    // environment variable VELMO_DOCUMENTS; on phones the folder that SDL's
    // preference folder of the game lies in as "kesaro/velmo" (see
    // documentsDirOfPrefPath); $XDG_DOCUMENTS_DIR, $HOME/Documents.
    static std::string documentsDir();
    // The documents folder for SDL's preference folder of the game, so that
    // the saves' folder "kesaro/velmo/" below it is that preference folder
    // where SDL names it so (iOS: ".../Library/Application Support/kesaro/
    // velmo/" gives ".../Library/Application Support"); a preference folder
    // without those names (Android's ".../files/") is itself the documents
    // folder.
    static std::string documentsDirOfPrefPath(const std::string& prefPath);
    // Overrides the documents folder for the run; the empty text restores
    // the default lookup.
    static void setDocumentsDir(const std::string& path);

    // Why readFile gave nothing.
    enum class ReadFailure { None, CannotOpen, TooLarge };

    // The whole content of a file; nullopt when it is missing, cannot be read,
    // is not a regular file (a folder or a FIFO is refused without blocking)
    // or holds more than maxBytes bytes. `why`, when given, tells which.
    static std::optional<std::string> readFile(const std::string& path,
                                               std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                                               ReadFailure* why = nullptr);

    // Bounds of a development text file (a replay, a script).
    static constexpr std::size_t MAX_TEXT_BYTES = std::size_t{16} << 20;
    static constexpr std::size_t MAX_LINE_BYTES = 4096;
    // A development text file read whole: a regular file of at most
    // MAX_TEXT_BYTES with no line longer than MAX_LINE_BYTES. Else nullopt
    // and `error` says why, naming the file by `what` ("replay", "script"):
    // "cannot open the replay P", "the replay P is larger than 16 MiB" or
    // "replay line N: longer than 4096 bytes".
    static std::optional<std::string> readTextFile(const std::string& path, const std::string& what,
                                                   std::string& error);

    // Replaces the file with `bytes`, creating its parent folders. Writes a
    // temporary file of a name of its own, "<path>.tmp.XXXXXX", in the same
    // folder (concurrent writers never share one), flushes it to disk,
    // renames it over the file and flushes the folder. On any failure before the rename the
    // old file is left as it was and the result is false.
    static bool writeFileAtomic(const std::string& path, std::string_view bytes);

    // Removes what interrupted writes of the file left behind: regular files
    // named "<path>.tmp.XXXXXX" (six letters or digits) last changed at least
    // minAgeSeconds ago. A younger one may belong to a write still going on
    // and is kept; nothing else is touched. Gives how many were removed.
    static int removeLeftoverTemporaries(const std::string& path, double minAgeSeconds);

    // True when something (file or folder) exists at the path.
    static bool exists(const std::string& path);
    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool makeDirs(const std::string& path);

    // Test seam: called by writeFileAtomic after the temporary file is on disk
    // and before the rename, with the temporary file's path. A hook that
    // gives false stops the write right there, as a crash at that moment
    // would: the temporary file stays behind, the old file is untouched and
    // the write gives false. An empty function removes the hook.
    using BeforeRenameHook = std::function<bool(const std::string& tempPath)>;
    static void setBeforeRenameHook(BeforeRenameHook hook);
};

}  // namespace eng
