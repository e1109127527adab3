// Replays from the command line and on file: the game binary plays a replay
// and prints its result, refuses malformed replay files with the line at
// fault, and the solver writes a new replay that clears a stage whose replay
// is gone. (Every stage's own replay is played by the stage replay test.)

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayFixture.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string replayFile(unsigned stage) {
    return std::string(VELMO_TEST_SOURCE) + "/tests/replays/stage" + std::to_string(stage) + ".txt";
}

// Runs a command; its standard output and exit code.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    // popen hands the command to the shell, which is why callers can quote paths and add
    // redirections. Only standard output comes back through the pipe, so a caller that wants the
    // error text too has to merge it with 2>&1.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    // Closing waits for the command to end and yields its wait status. It comes after the read
    // loop has met end of file, since closing earlier could cut off a command that is still
    // printing.
    const int status = pclose(pipe);
    // An exit code lies in 0 to 255, so -1 cannot be mistaken for one. A command killed by a
    // signal gives -1, or a code above 128 when the shell reports it, and neither matches the 0 or
    // 2 the tests expect.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ReplayCommand, PrintsTheResultAsOneLineOfJson) {
    const fs::path docs = fs::temp_directory_path() / "velmo-replay-cli";
    fs::create_directories(docs);
    const auto [out, code] = run(std::string(VELMO_BINARY) + " --headless --documents '" + docs.string() +
                                 "' --stage 3 --replay '" + replayFile(3) + "' 2>/dev/null");
    EXPECT_EQ(code, 0);
    // The whole output is compared, so the order of the fields, the single newline at the end and
    // the absence of any other standard output are all part of what is checked.
    EXPECT_EQ(out,
              "{\"stage\":3,\"cleared\":true,\"clearFrame\":98,\"shots\":2,\"quota\":2,\"coins\":2,"
              "\"coinQuota\":2,\"stars\":3,\"clearPoints\":[0]}\n");
    std::error_code ignored;
    fs::remove_all(docs, ignored);
}

TEST(ReplayFile, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"10 shot 1 2\nx shot 1 2\n", "replay line 2: a line starts with a frame"},
        {"10 jump 1 2\n", "replay line 1: unknown action 'jump'"},
        {"# a note\n\n10 shot 1\n", "replay line 3: 'shot' takes 2 to 3 numbers, not 1"},
        {"10 down 1 nan\n", "replay line 1: 'nan' is not a number"},
        {"20 back\n10 back\n", "replay line 2: frame 10 comes before"},
        {"10 shot 1 2 0.5\n", "replay line 1: '0.5' is not a whole count"},
        {"10 drag 1 2 3 4 5 6\n", "replay line 1: a drag's further legs take X Y N each"},
        {"end -4\n", "replay line 1: end takes a frame"},
        {"10\n", "replay line 1: an action must follow the frame"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        Replay r;
        std::string error;
        EXPECT_FALSE(r.parse(in, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so the expected text is
        // a prefix and the message may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(r.events.empty());
    }
    // What write gives, parse reads back.
    Replay r;
    std::string error;
    // The drag carries eight numbers, five for its first leg and three for a second one. The
    // refused drag above has six, which leaves one number that fills no leg.
    std::istringstream in("seed 7\n2 drag 75 255 75 170 10 230 170 30\n101 shot -46.7 114.9 3\n140 icon 1\nend 900\n");
    ASSERT_TRUE(r.parse(in, error)) << error;
    Replay back;
    std::istringstream again(r.write());
    ASSERT_TRUE(back.parse(again, error)) << error;
    // Written text is compared with written text, as the input's own layout need not be kept. A
    // value lost in the first parse would be missing from both sides, so the checks below hold the
    // result against the original numbers.
    EXPECT_EQ(back.write(), r.write());
    EXPECT_EQ(back.seed, 7u);
    EXPECT_EQ(back.end, 900);
    ASSERT_EQ(back.events.size(), 3u);
    EXPECT_EQ(back.events[1].numbers, (std::vector<double>{-46.7, 114.9, 3}));
}

TEST(ReplayCommand, ABadReplayEndsTheRunWithItsLineAndNoCrash) {
    const ScratchFolder docs("velmo-bad-replay");
    const fs::path file = fs::path(docs.path()) / "bad-replay.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(file) << "10 shot 1 2\n12 shot 1 two\n";
    const auto [out, code] = run(std::string(VELMO_BINARY) + " --headless --documents '" + docs.path() +
                                 "' --stage 1 --replay '" + file.string() + "' 2>&1");
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("replay line 2: 'two' is not a number"), std::string::npos) << out;
}

TEST(Solver, WritesANewReplayThatClearsAStageWhoseReplayIsGone) {
    const fs::path solver = fs::path(VELMO_BINARY).parent_path() / "tools" / "solver" / "velmo_solve";
    if (!fs::exists(solver)) GTEST_SKIP() << "no solver in this build";
    const fs::path dir = fs::temp_directory_path() / "velmo-solver-test";
    fs::create_directories(dir);
    const fs::path out = dir / "stage1.txt";
    // With any earlier result removed, the file found after the run must have been written by this
    // run.
    fs::remove(out);
    // The solver plays with a save folder of its own: a home of its own stays empty.
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // Both variables that would name a documents folder are taken out of the environment, so the
    // default lookup falls through to HOME. A save that strays from the solver's own folder then
    // lands in the empty home, where the check below sees it.
    const auto [log, code] = run("env -u VELMO_DOCUMENTS -u XDG_DOCUMENTS_DIR HOME='" + home.string() + "' " +
                                 solver.string() + " 1 '" + out.string() + "' 2>&1");
    ASSERT_EQ(code, 0) << log;
    ASSERT_TRUE(fs::exists(out));
    EXPECT_TRUE(fs::is_empty(home)) << "the solver wrote into the player's documents";
    // The game itself plays the new replay, so the result does not rest on the solver's own exit
    // code.
    const auto [json, played] = run(std::string(VELMO_BINARY) + " --headless --documents '" + dir.string() +
                                    "' --stage 1 --replay '" + out.string() + "' 2>/dev/null");
    EXPECT_EQ(played, 0);
    EXPECT_NE(json.find("\"cleared\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"stars\":3"), std::string::npos) << json;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
