// The game binary's development options: values outside a sane range are
// refused with the usage text, and a headless run ends on SIGTERM and SIGINT.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the real game binary through the shell and judges it from outside, by exit status, error
// text and elapsed time. velmo() builds the command with dummy SDL drivers and returns an Outcome;
// the option and file tests expect status 2 for a refusal and 0 for an accepted run. The signal
// test builds its own command, because it wraps the binary in timeout and needs no error text.
struct Outcome {
    int status;
    std::string err;
};

// A headless run with a save folder of its own.
Outcome velmo(const std::string& options) {
    const ScratchFolder docs("velmo-options");
    // The process id keeps test processes running side by side from sharing this file; calls
    // within one process follow each other and remove it before returning.
    const fs::path err = fs::temp_directory_path() / ("velmo-options-" + std::to_string(::getpid()) + ".txt");
    // The options go in unquoted so that the shell splits them: "--frames 2 --size 4096x16"
    // becomes four arguments. A path among them must therefore bring its own quotes.
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + VELMO_BINARY +
                                "\" --headless --documents \"" + docs.path() + "\" " + options + " >/dev/null 2>\"" +
                                err.string() + "\"";
    const int raw = std::system(command.c_str());
    std::ifstream in(err);
    // system() gives a wait status that has to be decoded. -1 marks a command that did not exit
    // normally, since a real exit status lies between 0 and 255.
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
    fs::remove(err);
    return r;
}

TEST(GameOptions, ValuesOutsideASaneRangeAreRefusedWithTheUsageText) {
    // 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits, and "1e3" must not
    // be read as 1 with the rest ignored.
    for (const char* bad : {"--frames 4294967297", "--frames 0", "--frames -1", "--frames 1e3", "--frames 10000001",
                            "--size 100000x100000", "--size 0x800", "--size 480x", "--size 4097x800",
                            "--seed 99999999999999999999999", "--seed -5"}) {
        SCOPED_TRACE(bad);
        const Outcome r = velmo(bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: velmo"), std::string::npos) << r.err;
    }
    // The accepted side of the width limit: 4096 passes here, while 4097 is refused above.
    EXPECT_EQ(velmo("--frames 2 --size 4096x16").status, 0);
}

TEST(GameOptions, ReplaysAndScriptsThatCannotBeReadAreRefusedAtOnce) {
    const ScratchFolder scratchFolder("velmo-options");
    const fs::path scratch = scratchFolder.path();
    const fs::path longLine = scratch / "long-line.txt";
    std::ofstream(longLine) << "seed 1\n# a comment\n" << std::string(4097, '1') << "\nend 10\n";
    const fs::path huge = scratch / "huge.txt";  // sparse: no 16 MiB written
    std::ofstream(huge) << "end 10\n";
    fs::resize_file(huge, (16u << 20) + 1);
    const fs::path folder = scratch / "folder";
    fs::create_directory(folder);
    // An ordinary open of a FIFO for reading waits for a writer, and none ever comes here.
    const fs::path fifo = scratch / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        fs::path file;
        const char* message;
    };
    for (const char* option : {"--stage 1 --replay", "--script"}) {
        const std::string what = std::string(option) == "--script" ? "script" : "replay";
        for (const Case& c : {Case{longLine, " line 3: longer than 4096 bytes"},
                              Case{huge, " is larger than 16 MiB"}, Case{folder, "cannot open the "},
                              Case{fifo, "cannot open the "}, Case{scratch / "missing", "cannot open the "}}) {
            SCOPED_TRACE(std::string(option) + " " + c.file.string());
            const auto start = std::chrono::steady_clock::now();
            const Outcome r = velmo(std::string(option) + " \"" + c.file.string() + "\"");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(what), std::string::npos) << r.err;
            EXPECT_LT(seconds, 1.0);
        }
        // A line of 4096 bytes and its line end is still read.
        const fs::path longEnough = scratch / (what + "-long-enough.txt");
        // "# " and 4094 characters make exactly 4096 bytes, so neither byte of the "\r\n" may
        // count towards the limit. The last line has no line end and must still be read.
        std::ofstream(longEnough) << "# " << std::string(4094, 'x') << "\r\n" << (what == "script" ? "frames 1" : "end 1");
        EXPECT_EQ(velmo(std::string(option) + " \"" + longEnough.string() + "\"").status, 0);
    }
}

TEST(GameOptions, AHeadlessRunEndsOnSigtermAndSigint) {
    const fs::path docs = fs::temp_directory_path() / ("velmo-signal-" + std::to_string(::getpid()));
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        // timeout sends the signal after 1 s and, if the game is still running
        // 5 s later, kills it (status 137 instead of 124).
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s ") + signal +
                                    " -k 5 1 \"" + VELMO_BINARY + "\" --headless --frames 10000000 --documents \"" +
                                    docs.string() + "\" >/dev/null 2>&1";
        const auto start = std::chrono::steady_clock::now();
        const int raw = std::system(command.c_str());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(WIFEXITED(raw));
        // timeout returns 124 when its time ran out; a game that finished or refused its options
        // earlier would pass on its own status instead.
        EXPECT_EQ(WEXITSTATUS(raw), 124) << "ended by the signal, not killed";
        // The kill would come at 1 + 5 = 6 s, so a run that ended on the signal must stay below
        // that.
        EXPECT_LT(seconds, 6);
    }
    std::error_code ignored;
    fs::remove_all(docs, ignored);
}

}  // namespace
