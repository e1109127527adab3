// The documents folder and atomic file writes under the save files.

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "SaveFixture.h"

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

using FilesTest = SaveFixture;

TEST_F(FilesTest, DocumentsFolderLookupOrder) {
    ScopedEnv velmo("VELMO_DOCUMENTS", "/tmp/from-env/");
    ScopedEnv xdg("XDG_DOCUMENTS_DIR", "/tmp/xdg-docs");
    ScopedEnv home("HOME", "/tmp/home");

    eng::Files::setDocumentsDir("/tmp/from-option/");
    EXPECT_EQ(eng::Files::documentsDir(), "/tmp/from-option");
    eng::Files::setDocumentsDir("");
    EXPECT_EQ(eng::Files::documentsDir(), "/tmp/from-env");
    {
        ScopedEnv none("VELMO_DOCUMENTS", std::nullopt);
        EXPECT_EQ(eng::Files::documentsDir(), "/tmp/xdg-docs");
        ScopedEnv noXdg("XDG_DOCUMENTS_DIR", std::nullopt);
        EXPECT_EQ(eng::Files::documentsDir(), "/tmp/home/Documents");
    }
}

TEST_F(FilesTest, ReadFileTellsMissingAndBoundsWhatItReads) {
    const std::string file = (dir_ / "a" / "b" / "file.bin").string();
    EXPECT_FALSE(eng::Files::readFile(file));
    EXPECT_FALSE(eng::Files::exists(file));

    const std::string bytes("one\0two", 7);
    ASSERT_TRUE(eng::Files::writeFileAtomic(file, bytes)) << "parent folders are made";
    EXPECT_TRUE(eng::Files::exists(file));
    EXPECT_EQ(eng::Files::readFile(file), bytes);
    EXPECT_EQ(eng::Files::readFile(file, 7), bytes);
    EXPECT_FALSE(eng::Files::readFile(file, 6)) << "larger than the bound";
    EXPECT_FALSE(eng::Files::readFile(dir_.string())) << "a folder is no file";
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(eng::Files::readFile(fifo)) << "a pipe is no file, and does not block the read";

    ASSERT_TRUE(eng::Files::writeFileAtomic(file, ""));
    EXPECT_EQ(eng::Files::readFile(file), std::string());
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << "no leftovers after a write";

    EXPECT_TRUE(eng::Files::makeDirs((dir_ / "x" / "y").string()));
    EXPECT_TRUE(eng::Files::makeDirs((dir_ / "x" / "y").string()));
    EXPECT_FALSE(eng::Files::makeDirs(file + "/sub")) << "a file stands in the way";
}

TEST_F(FilesTest, AFailedOrInterruptedWriteLeavesTheOldFileWhole) {
    const std::string file = (dir_ / "save.bin").string();
    ASSERT_TRUE(eng::Files::writeFileAtomic(file, "old bytes"));

    eng::Files::setBeforeRenameHook([](const std::string& temp) {
        EXPECT_EQ(eng::Files::readFile(temp), "new bytes") << "the new bytes are on disk before the rename";
        return false;
    });
    EXPECT_FALSE(eng::Files::writeFileAtomic(file, "new bytes"));
    eng::Files::setBeforeRenameHook(nullptr);
    EXPECT_EQ(eng::Files::readFile(file), "old bytes");

    // The temporary file cannot be made: false, the old file as it was.
    std::filesystem::remove(file + ".tmp");
    std::filesystem::create_directory(file + ".tmp");
    EXPECT_FALSE(eng::Files::writeFileAtomic(file, "new bytes"));
    EXPECT_EQ(eng::Files::readFile(file), "old bytes");
    std::filesystem::remove(file + ".tmp");

    // The rename cannot happen (a folder holds the name): the temporary goes.
    const std::string folder = (dir_ / "taken").string();
    std::filesystem::create_directories(folder + "/inside");
    EXPECT_FALSE(eng::Files::writeFileAtomic(folder, "bytes"));
    EXPECT_FALSE(std::filesystem::exists(folder + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));

    EXPECT_FALSE(eng::Files::writeFileAtomic("", "bytes"));
    EXPECT_FALSE(eng::Files::writeFileAtomic((dir_ / "save.bin" / "below-a-file").string(), "bytes"));
    EXPECT_TRUE(eng::Files::writeFileAtomic(file, "new bytes"));
    EXPECT_EQ(eng::Files::readFile(file), "new bytes");
}
