// Every stage replay in tests/replays (stageN.txt) is played on the headless
// game, as the stage select opens the stage, on a device of 480 x 800, of
// 1080 x 1920 (a phone) and of 1536 x 2048 (a tablet) pixels, one case each:
// it must clear the stage with three stars (within the shot quota, every
// coin), give the same result after half a play and a retry from the pause
// panel, and on the larger devices the same outcome as on 480 x 800 (a touch
// goes through the device-to-screen conversion there: the same clear, shots,
// coins, stars and clear points, the clear within half a second of the clear
// there, since a touch point a hundred-thousandth of a pixel off may shift a
// drifting raft's or a swinging rope's frames a little). A replay's header may
// ask for more:
//   # expect clearPoints A B   frog i must take clear point (A, B, ...)[i]
//   # expect clearFrame F      the stage is cleared in playing frame F on the
//                              480 x 800 device (pinned: a change of the physics
//                              or the stage shows here)
//   # seeds N                  the replay must also clear with three stars
//                              when the run is seeded 1 to N
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayRunner.h"
#include "engine/core/Random.h"
#include "game/play/PlayFixture.h"
#include "scene/StageBase.h"

namespace fs = std::filesystem;

namespace {

// One replay file and what its header asks.
struct StageReplay {
    std::string file;
    unsigned stage = 0;
    std::vector<int> clearPoints;
    int clearFrame = -1;  // -1: not pinned
    unsigned seeds = 0;
};

// gtest names a case by its file rather than by its bytes.
void PrintTo(const StageReplay& r, std::ostream* os) { *os << fs::path(r.file).filename().string(); }

std::vector<StageReplay> stageReplays() {
    std::vector<StageReplay> out;
    const fs::path dir = fs::path(VELMO_TEST_SOURCE) / "tests" / "replays";
    const std::regex name("stage(\\d+)\\.txt");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::smatch m;
        const std::string base = entry.path().filename().string();
        if (!std::regex_match(base, m, name)) continue;
        StageReplay r;
        r.file = entry.path().string();
        r.stage = static_cast<unsigned>(std::stoul(m[1]));
        std::ifstream in(r.file);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string hash, key;
            words >> hash >> key;
            if (hash != "#") continue;
            if (key == "expect") {
                std::string what;
                words >> what;
                if (what == "clearPoints")
                    for (int c; words >> c;) r.clearPoints.push_back(c);
                else if (what == "clearFrame")
                    words >> r.clearFrame;
            } else if (key == "seeds") {
                words >> r.seeds;
            }
        }
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const StageReplay& a, const StageReplay& b) { return a.stage < b.stage; });
    return out;
}

// A device the replays are played on, in pixels.
struct DeviceSize {
    int width = 0, height = 0;
    bool operator==(const DeviceSize&) const = default;
};
void PrintTo(const DeviceSize& d, std::ostream* os) { *os << d.width << "x" << d.height; }

// The device every result is compared with, and the others.
constexpr DeviceSize BASE_DEVICE{480, 800};
const DeviceSize DEVICES[] = {BASE_DEVICE, {1080, 1920}, {1536, 2048}};
// How many playing frames (half a second) a larger device's clear may stand
// from the clear on 480 x 800.
constexpr int CLEAR_FRAME_SLACK = 15;


class StageReplayTest : public PlayFixture,
                        public ::testing::WithParamInterface<std::tuple<StageReplay, DeviceSize>> {
protected:
    void SetUp() override {
        start(device().width, device().height);
    }

    const StageReplay& replayCase() const { return std::get<0>(GetParam()); }
    const DeviceSize& device() const { return std::get<1>(GetParam()); }

    // Opens the stage afresh and plays it with the random source seeded as
    // play begins (the clear screen before may still draw on it while the
    // stage loads).
    ReplayResult play(const Replay& replay, std::uint64_t seed) {
        open(replayCase().stage);
        eng::Random::seed(seed);
        return runner_->play(replay);
    }
};

TEST_P(StageReplayTest, ClearsWithThreeStarsAndAgainAlike) {
    const StageReplay& p = replayCase();
    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(p.file, error)) << error;

    const ReplayResult first = play(replay, replay.seed);
    EXPECT_EQ(first.stage, p.stage);
    EXPECT_TRUE(first.cleared) << first.json();
    EXPECT_EQ(first.stars, 3u) << first.json();
    EXPECT_LE(first.shots, first.quota) << first.json();
    EXPECT_EQ(first.coins, first.coinQuota) << first.json();
    if (!p.clearPoints.empty()) {
        EXPECT_EQ(first.clearPoints, p.clearPoints) << first.json();
    }
    if (p.clearFrame >= 0 && device() == BASE_DEVICE) {
        EXPECT_EQ(first.clearFrame, p.clearFrame) << first.json();
    }

    // Half a play, the pause panel's retry, and the whole replay again.
    Replay half = replay;
    half.end = std::max(1, first.frames / 2);
    play(half, replay.seed);
    ASSERT_TRUE(runner_->retry(error)) << error;
    EXPECT_EQ(stage().shotCount, 0u);
    EXPECT_EQ(stage().coinCount, 0u);
    eng::Random::seed(replay.seed);
    const ReplayResult again = runner_->play(replay);
    EXPECT_EQ(again, first) << again.json() << "\n" << first.json();

    for (unsigned s = 1; s <= p.seeds; ++s) {
        const ReplayResult r = play(replay, s);
        EXPECT_TRUE(r.cleared && r.stars == 3) << "seed " << s << ": " << r.json();
    }

    // A larger device gives the outcome the 480 x 800 one gives.
    if (device() != BASE_DEVICE) {
        stop();
        start(BASE_DEVICE.width, BASE_DEVICE.height);
        const ReplayResult base = play(replay, replay.seed);
        const auto outcome = [](const ReplayResult& r) {
            return std::make_tuple(r.cleared, r.shots, r.coins, r.stars, r.clearPoints);
        };
        EXPECT_EQ(outcome(first), outcome(base)) << "on " << device().width << "x" << device().height << ": "
                                                 << first.json() << "\non 480x800: " << base.json();
        EXPECT_NEAR(first.clearFrame, base.clearFrame, CLEAR_FRAME_SLACK)
            << "on " << device().width << "x" << device().height << ": " << first.json()
            << "\non 480x800: " << base.json();
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<StageReplay, DeviceSize>>& info) {
    const auto& [replay, device] = info.param;
    return "Stage" + std::to_string(replay.stage) + "At" + std::to_string(device.width) + "x" +
           std::to_string(device.height);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Replays, StageReplayTest,
                         ::testing::Combine(::testing::ValuesIn(stageReplays()), ::testing::ValuesIn(DEVICES)),
                         caseName);
