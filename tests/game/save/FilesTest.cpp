// The documents folder and atomic file writes under the save files.

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "SaveFixture.h"
#include "engine/host/FileLock.h"

namespace {

// Entries of `folder` whose names begin with `prefix`.
int entriesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    // Only the folder's direct entries are looked at, not those of its subfolders, and a name
    // counts only when the prefix stands at its very start.
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before the variable changes, because the pointer from getenv may no
    // longer be valid after setenv.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // A variable that did not exist before is removed again rather than left set to something
    // empty. Nested scopes on one name unwind in reverse order, each putting back what it found.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

using FilesTest = SaveFixture;

TEST_F(FilesTest, DocumentsFolderLookupOrder) {
    // All three variables are set at once, so each answer below shows which source wins and not
    // merely which one is present. The order is the option, VELMO_DOCUMENTS, XDG_DOCUMENTS_DIR,
    // then HOME. A slash at the end is dropped.
    ScopedEnv velmo("VELMO_DOCUMENTS", "/tmp/from-env/");
    ScopedEnv xdg("XDG_DOCUMENTS_DIR", "/tmp/xdg-docs");
    ScopedEnv home("HOME", "/tmp/home");

    eng::Files::setDocumentsDir("/tmp/from-option/");
    EXPECT_EQ(eng::Files::documentsDir(), "/tmp/from-option");
    eng::Files::setDocumentsDir("");
    EXPECT_EQ(eng::Files::documentsDir(), "/tmp/from-env");
    {
        // Sources are taken away one by one to reveal the next. HOME is the only one that gets a
        // Documents folder appended; the others are used as they stand. The end of the block
        // restores both variables.
        ScopedEnv none("VELMO_DOCUMENTS", std::nullopt);
        EXPECT_EQ(eng::Files::documentsDir(), "/tmp/xdg-docs");
        ScopedEnv noXdg("XDG_DOCUMENTS_DIR", std::nullopt);
        EXPECT_EQ(eng::Files::documentsDir(), "/tmp/home/Documents");
    }
}

// The first path loses its last two folders along with the final slash. In the second, the same
// two names are part of one folder name, so only the slash goes, and the third has nothing to
// drop.
TEST_F(FilesTest, OnPhonesTheSavesFolderIsTheGamesPreferenceFolder) {
    struct Case {
        const char* pref;
        const char* documents;
    } cases[] = {
        {"/var/mobile/Containers/Data/Application/X/Library/Application Support/kesaro/velmo/",
         "/var/mobile/Containers/Data/Application/X/Library/Application Support"},
        {"/data/user/0/com.kesaro.velmo/files/", "/data/user/0/com.kesaro.velmo/files"},
        {"/data/data/app/files", "/data/data/app/files"},
        {"/kesaro/velmo/", "/kesaro/velmo"},  // nothing in front: kept whole
    };
    for (const Case& c : cases) EXPECT_EQ(eng::Files::documentsDirOfPrefPath(c.pref), c.documents) << c.pref;
}

TEST_F(FilesTest, ALockHeldElsewhereIsWaitedForOnlySoLong) {
    const std::string lockFile = (dir_ / "test.lock").string();
    // The optional lets the test release this lock in the middle of the scope with reset, while
    // the second lock object still exists.
    std::optional<eng::FileLock> first(std::in_place, lockFile);
    ASSERT_TRUE(first->held());
    const auto start = std::chrono::steady_clock::now();
    const eng::FileLock second(lockFile, 0.1);  // another open of the file: it waits as another process would
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(second.held());
    // The lower bound shows that the lock really waited its 0.1 seconds before giving up; the
    // upper one is generous, to leave room for a busy machine.
    EXPECT_GE(waited, 0.1);
    EXPECT_LT(waited, 1.0);
    first.reset();
    EXPECT_TRUE(eng::FileLock(lockFile, 0.1).held()) << "free again once the holder lets go";
}

TEST_F(FilesTest, ReadFileTellsMissingAndBoundsWhatItReads) {
    const std::string file = (dir_ / "a" / "b" / "file.bin").string();
    EXPECT_FALSE(eng::Files::readFile(file));
    EXPECT_FALSE(eng::Files::exists(file));

    // The length is given because the text holds a zero byte: without it the string would end
    // after "one", and the test would not show that binary content survives.
    const std::string bytes("one\0two", 7);
    ASSERT_TRUE(eng::Files::writeFileAtomic(file, bytes)) << "parent folders are made";
    EXPECT_TRUE(eng::Files::exists(file));
    EXPECT_EQ(eng::Files::readFile(file), bytes);
    // The bound is inclusive: seven bytes pass a bound of 7, while a bound of 6 gives no result at
    // all rather than the first six bytes.
    EXPECT_EQ(eng::Files::readFile(file, 7), bytes);
    EXPECT_FALSE(eng::Files::readFile(file, 6)) << "larger than the bound";
    EXPECT_FALSE(eng::Files::readFile(dir_.string())) << "a folder is no file";
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a read that failed to turn the pipe away would hang the test.
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(eng::Files::readFile(fifo)) << "a pipe is no file, and does not block the read";

    ASSERT_TRUE(eng::Files::writeFileAtomic(file, ""));
    EXPECT_EQ(eng::Files::readFile(file), std::string());
    EXPECT_EQ(entriesStartingWith(dir_, "save.bin.tmp"), 0) << "no leftovers after a write";

    EXPECT_TRUE(eng::Files::makeDirs((dir_ / "x" / "y").string()));
    // The second call finds the folders already there, and that counts as success.
    EXPECT_TRUE(eng::Files::makeDirs((dir_ / "x" / "y").string()));
    EXPECT_FALSE(eng::Files::makeDirs(file + "/sub")) << "a file stands in the way";
}

TEST_F(FilesTest, AFailedOrInterruptedWriteLeavesTheOldFileWhole) {
    const std::string file = (dir_ / "save.bin").string();
    ASSERT_TRUE(eng::Files::writeFileAtomic(file, "old bytes"));

    // The hook runs between writing the temporary file and renaming it. Returning false stops the
    // write there, which stands in for a process that is interrupted at that point.
    eng::Files::setBeforeRenameHook([](const std::string& temp) {
        EXPECT_EQ(eng::Files::readFile(temp), "new bytes") << "the new bytes are on disk before the rename";
        return false;
    });
    EXPECT_FALSE(eng::Files::writeFileAtomic(file, "new bytes"));
    // The hook is set on the class and not on one write, so it would also stop the later writes of
    // this test if it stayed.
    eng::Files::setBeforeRenameHook(nullptr);
    EXPECT_EQ(eng::Files::readFile(file), "old bytes");

    // The temporary file cannot be made (its name would be too long for the
    // folder): false, the old file as it was.
    const std::string longFile = (dir_ / std::string(250, 's')).string();
    {
        // A plain stream makes this file, since the atomic write cannot handle the name. The inner
        // block closes the stream, so the bytes are on file before the next write is tried.
        std::ofstream old(longFile, std::ios::binary);
        old << "old bytes";
    }
    EXPECT_FALSE(eng::Files::writeFileAtomic(longFile, "new bytes"));
    EXPECT_EQ(eng::Files::readFile(longFile), "old bytes");

    // The rename cannot happen (a folder holds the name): the temporary goes.
    const std::string folder = (dir_ / "taken").string();
    // The folder is given content so that nothing can replace it by a rename, and so that the
    // check below can tell it was left untouched.
    std::filesystem::create_directories(folder + "/inside");
    EXPECT_FALSE(eng::Files::writeFileAtomic(folder, "bytes"));
    EXPECT_EQ(entriesStartingWith(dir_, "taken.tmp"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));

    EXPECT_FALSE(eng::Files::writeFileAtomic("", "bytes"));
    EXPECT_FALSE(eng::Files::writeFileAtomic((dir_ / "save.bin" / "below-a-file").string(), "bytes"));
    EXPECT_TRUE(eng::Files::writeFileAtomic(file, "new bytes"));
    EXPECT_EQ(eng::Files::readFile(file), "new bytes");
}

TEST_F(FilesTest, TwoWritersOfOneFileNeverLetAReaderSeeAnythingButAWholeFile) {
    // Two game processes saving into one documents folder write the same file.
    const std::string file = (dir_ / "config.ksd").string();
    // The two contents differ in both letter and length, so a mixture shows up. Writing b over a
    // in place, for instance, could leave 1000 b followed by 2000 a, which equals neither.
    const std::string a(3000, 'a'), b(1000, 'b');
    // The file exists before the reader starts, so a read that finds nothing counts as torn too.
    ASSERT_TRUE(eng::Files::writeFileAtomic(file, a));
    std::atomic<bool> writing{true};
    std::atomic<int> failedWrites{0};
    auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < 150; ++i)
            if (!eng::Files::writeFileAtomic(file, bytes)) ++failedWrites;
    };
    // These counters need no atomics: only the reader thread touches them until it is joined, and
    // the main thread looks at them after that.
    int reads = 0, torn = 0;
    std::thread reader([&] {
        while (writing) {
            const auto got = eng::Files::readFile(file);
            ++reads;
            if (!got || (*got != a && *got != b)) ++torn;
        }
    });
    std::thread first(writer, a), second(writer, b);
    first.join();
    second.join();
    // The flag falls only after both writers are done, so reads go on through all 300 writes. It
    // must fall before the reader is joined, or its loop would never end.
    writing = false;
    reader.join();
    EXPECT_EQ(failedWrites, 0);
    // Without at least one read, the count of zero torn reads below would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(entriesStartingWith(dir_, "config.ksd.tmp"), 0);
}
