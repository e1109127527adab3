// The game binary's development options: values outside a sane range are
// refused with the usage text, and a headless run ends on SIGTERM and SIGINT.

#include <gtest/gtest.h>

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

struct Outcome {
    int status;
    std::string err;
};

// A headless run with a save folder of its own.
Outcome velmo(const std::string& options) {
    const ScratchFolder docs("velmo-options");
    const fs::path err = fs::temp_directory_path() / ("velmo-options-" + std::to_string(::getpid()) + ".txt");
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + VELMO_BINARY +
                                "\" --headless --documents \"" + docs.path() + "\" " + options + " >/dev/null 2>\"" +
                                err.string() + "\"";
    const int raw = std::system(command.c_str());
    std::ifstream in(err);
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
          std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
    fs::remove(err);
    return r;
}

TEST(GameOptions, ValuesOutsideASaneRangeAreRefusedWithTheUsageText) {
    for (const char* bad : {"--frames 4294967297", "--frames 0", "--frames -1", "--frames 1e3", "--frames 10000001",
                            "--size 100000x100000", "--size 0x800", "--size 480x", "--size 4097x800",
                            "--seed 99999999999999999999999", "--seed -5"}) {
        SCOPED_TRACE(bad);
        const Outcome r = velmo(bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: velmo"), std::string::npos) << r.err;
    }
    EXPECT_EQ(velmo("--frames 2 --size 4096x16").status, 0);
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
        EXPECT_EQ(WEXITSTATUS(raw), 124) << "ended by the signal, not killed";
        EXPECT_LT(seconds, 6);
    }
    std::error_code ignored;
    fs::remove_all(docs, ignored);
}

}  // namespace
