// Two games on one save folder, and what interrupted saves leave behind.

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "SaveFixture.h"

namespace {

// One game process: starts on the folder, waits for the go (a byte on the
// pipe), then saves its clears, each (stage, stars). Gives its pid.
pid_t startGame(int goPipe, int readyPipe, std::vector<std::pair<unsigned, unsigned>> clears) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    DataManager::Init();
    char byte = 'r';
    if (::write(readyPipe, &byte, 1) != 1 || ::read(goPipe, &byte, 1) != 1) ::_exit(3);
    bool ok = true;
    for (const auto& [stage, stars] : clears) ok = DataManager::saveClearData(stage, stars) && ok;
    ::_exit(ok ? 0 : 1);
}

bool exitedWell(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Sets a file's modification time `seconds` into the past.
void age(const std::string& file, int seconds) {
    const timeval then{std::time(nullptr) - seconds, 0};
    const timeval times[2] = {then, then};
    ASSERT_EQ(::utimes(file.c_str(), times), 0) << file;
}

}  // namespace

using SharedFolderTest = SaveFixture;

TEST_F(SharedFolderTest, TwoGamesSavingAtOnceBothKeepTheirClears) {
    constexpr int ROUNDS = 100;
    int roundsWhole = 0, clearsKept = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        std::filesystem::remove_all(dir_ / "kesaro");
        int go[2], ready[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(ready), 0);
        // Both start on an empty folder; stage 7 is cleared by both, with
        // different stars, the last one saved with fewer.
        const pid_t a = startGame(go[0], ready[1], {{5, 2}, {7, 1}});
        const pid_t b = startGame(go[0], ready[1], {{6, 3}, {7, 3}});
        // Both have read the folder; then both save at once.
        char byte;
        for (int started = 0; started < 2 && ::read(ready[0], &byte, 1) == 1;) ++started;
        EXPECT_EQ(::write(go[1], "gg", 2), 2);
        for (int fd : {go[0], go[1], ready[0], ready[1]}) ::close(fd);
        EXPECT_TRUE(exitedWell(a));
        EXPECT_TRUE(exitedWell(b));

        restart();
        const int kept = DataManager::getClearStage(4) + DataManager::getClearStage(5) + DataManager::getClearStage(6);
        clearsKept += kept;
        const bool whole = kept == 3 && DataManager::getClearStars(4) == 2 && DataManager::getClearStars(5) == 3 &&
                           DataManager::getClearStars(6) == 3;
        roundsWhole += whole;
        EXPECT_TRUE(whole) << "round " << round;
    }
    std::printf("two games on one folder: %d rounds, %d of %d clears kept, %d rounds with every clear and star\n",
                ROUNDS, clearsKept, 3 * ROUNDS, roundsWhole);
    RecordProperty("clears_kept", clearsKept);
}

TEST_F(SharedFolderTest, WithoutALockTheSaveStillWorks) {
    // A folder where the lock file would be: no lock can be taken there.
    std::filesystem::create_directories(path(DataManager::FILE_LOCK));
    DataManager::Init();
    ASSERT_TRUE(DataManager::saveClearData(3, 2));
    restart();
    EXPECT_TRUE(DataManager::getClearStage(2));
    EXPECT_EQ(DataManager::getClearStars(2), 2u);
}

TEST_F(SharedFolderTest, AFailedMergedSaveTakesNothingFromDiskIntoMemory) {
    DataManager::Init();
    ASSERT_TRUE(DataManager::saveClearData(1, 3));
    DataManager::reset();  // from here we are a game that has not seen stage 1's clear
    eng::Files::setBeforeRenameHook([](const std::string&) { return false; });
    EXPECT_FALSE(DataManager::saveClearData(3, 2));
    eng::Files::setBeforeRenameHook(nullptr);
    EXPECT_FALSE(DataManager::getClearStage(0));
    EXPECT_TRUE(DataManager::getClearStage(2)) << "the clear itself stays in memory, as before";
    EXPECT_EQ(DataManager::getStarCount(), 2u);
    // The next save that succeeds takes both.
    ASSERT_TRUE(DataManager::saveClearData(4, 1));
    EXPECT_TRUE(DataManager::getClearStage(0));
    restart();
    EXPECT_EQ(DataManager::getStarCount(), 6u);
}

TEST_F(SharedFolderTest, StartUpRemovesOnlyOwnLeftoversOlderThanAMinute) {
    const std::filesystem::path folder = dir_ / "kesaro/velmo";
    std::filesystem::create_directories(folder);
    auto make = [&](const std::string& name, int ageSeconds) {
        const std::string file = (folder / name).string();
        std::ofstream(file) << "leftover";
        age(file, ageSeconds);
        return file;
    };
    const std::vector<std::string> removed{make("data.ksd.tmp.a1B2c3", 120), make("config.ksd.tmp.ZZZZZZ", 61)};
    const std::vector<std::string> kept{
        make("data.ksd.tmp.fresh1", 10),     // another game may be writing it
        make("config.ksd.tmp.000000", 50),
        make("data.ksd.tmp.short", 120),     // not a name our writes give
        make("data.ksd.tmp.a1B2c3.x", 120),
        make("data.ksd.tmp.a-b_c.", 120),
        make("other.ksd.tmp.a1B2c3", 120),
        make("notes.txt", 120),
    };
    const std::string folderNamedLikeOne = (folder / "data.ksd.tmp.QQQQQQ").string();
    std::filesystem::create_directory(folderNamedLikeOne);
    age(folderNamedLikeOne, 120);
    const std::string linkNamedLikeOne = (folder / "data.ksd.tmp.LLLLLL").string();
    ASSERT_EQ(::symlink((folder / "notes.txt").c_str(), linkNamedLikeOne.c_str()), 0);

    DataManager::Init();

    for (const std::string& f : removed) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    for (const std::string& f : kept) EXPECT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_TRUE(std::filesystem::is_directory(folderNamedLikeOne));
    EXPECT_TRUE(std::filesystem::is_symlink(linkNamedLikeOne));
    EXPECT_TRUE(std::filesystem::exists(path(DataManager::FILE_DATA))) << "the start goes on as ever";
}
