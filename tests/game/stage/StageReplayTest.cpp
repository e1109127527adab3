// Every stage replay in tests/replays (stageN.txt) played by the headless
// game: the stage must be cleared with every star (within the shot quota,
// every coin taken), in the frame the replay's "# clear frame F" line names,
// so a change of the physics or of a stage shows up as a failed replay.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct StageReplay {
    unsigned stage = 0;
    fs::path file;
};

std::vector<StageReplay> replays() {
    std::vector<StageReplay> found;
    const fs::path dir = fs::path(VELMO_TEST_SOURCE) / "tests" / "replays";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        static const std::regex pattern(R"(stage(\d+)\.txt)");
        if (std::regex_match(name, m, pattern)) found.push_back({static_cast<unsigned>(std::stoul(m[1])), entry.path()});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.stage < b.stage; });
    return found;
}

// The clear frame the replay file promises (-1 when it names none).
int promisedFrame(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    static const std::regex pattern(R"(#\s*clear frame\s+(\d+).*)");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, pattern)) return std::stoi(m[1]);
    return -1;
}

// A whole number field of the result's JSON line (-1 when absent).
long field(const std::string& json, const std::string& name) {
    const std::regex pattern("\"" + name + "\":(-?\\d+)");
    std::smatch m;
    return std::regex_search(json, m, pattern) ? std::stol(m[1]) : -1;
}

std::string play(const StageReplay& r) {
    const fs::path docs = fs::temp_directory_path() / ("velmo-replay-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(r.stage));
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + VELMO_BINARY +
                                "\" --headless --documents \"" + docs.string() + "\" --stage " +
                                std::to_string(r.stage) + " --replay \"" + r.file.string() + "\" 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    std::error_code ec;
    fs::remove_all(docs, ec);
    return out;
}

class StageReplayTest : public ::testing::TestWithParam<StageReplay> {};

TEST_P(StageReplayTest, ClearsWithEveryStarInItsFrame) {
    const StageReplay& r = GetParam();
    const std::string json = play(r);
    ASSERT_NE(json.find("\"cleared\":true"), std::string::npos) << json;
    EXPECT_EQ(field(json, "stage"), static_cast<long>(r.stage)) << json;
    EXPECT_EQ(field(json, "stars"), 3) << json;
    EXPECT_LE(field(json, "shots"), field(json, "quota")) << json;
    EXPECT_EQ(field(json, "coins"), field(json, "coinQuota")) << json;
    const int promised = promisedFrame(r.file);
    EXPECT_GE(promised, 0) << r.file << " names no clear frame";
    EXPECT_EQ(field(json, "clearFrame"), promised) << json;
}

INSTANTIATE_TEST_SUITE_P(Replays, StageReplayTest, ::testing::ValuesIn(replays()),
                         [](const ::testing::TestParamInfo<StageReplay>& param) {
                             return "stage" + std::to_string(param.param.stage);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StageReplayTest);

}  // namespace
