#pragma once
// The game booted to its title on a headless host, for the benchmarks that
// play stages: every replay in tests/replays, and a stage played by a replay
// as the replay test plays it (opened as the stage select opens it, the
// random source seeded as play begins). The host draws nothing unless a
// benchmark calls render(), on a device of the size asked for (software
// renderer).

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/ReplayRunner.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/host/Files.h"
#include "engine/host/Host.h"
#include "support/HeadlessGame.h"

struct StageReplay {
    unsigned stage = 0;
    Replay replay;
};

// Every tests/replays/stageN.txt that reads, by stage number.
inline std::vector<StageReplay> loadStageReplays() {
    namespace fs = std::filesystem;
    std::vector<StageReplay> out;
    const std::regex name("stage(\\d+)\\.txt");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMO_SOURCE_DIR) / "tests" / "replays", ec)) {
        std::smatch m;
        const std::string base = entry.path().filename().string();
        if (!std::regex_match(base, m, name)) continue;
        StageReplay r;
        r.stage = static_cast<unsigned>(std::stoul(m[1]));
        std::string error;
        if (!r.replay.load(entry.path().string(), error)) {
            std::fprintf(stderr, "%s: %s\n", base.c_str(), error.c_str());
            continue;
        }
        out.push_back(std::move(r));
    }
    std::sort(out.begin(), out.end(), [](const StageReplay& a, const StageReplay& b) { return a.stage < b.stage; });
    return out;
}

class StagePlayer {
public:
    // Save files go to a fresh folder of that name in the temporary folder.
    explicit StagePlayer(const std::string& documents, int width = 480, int height = 800) {
        namespace fs = std::filesystem;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_TEST_ASSETS);
        docs_ = fs::temp_directory_path() / documents;
        std::error_code ignored;
        fs::remove_all(docs_, ignored);
        fs::create_directories(docs_);
        eng::Files::setDocumentsDir(docs_.string());
        eng::HostConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        config.renderEveryFrame = false;
        config.documentsDir = docs_.string();
        config.seed = 1;
        game_ = std::make_unique<HeadlessGame>(config);
        std::string error;
        if (!game_->boot(error)) std::fprintf(stderr, "%s\n", error.c_str());
        replays = loadStageReplays();
    }

    // Opens the stage and plays the replay; `afterFrame` as ReplayRunner::play.
    ReplayResult play(unsigned stage, const Replay& replay, const std::function<bool(int)>& afterFrame = nullptr) {
        std::string error;
        if (!runner().startStage(stage, error)) {
            std::fprintf(stderr, "stage %u: %s\n", stage, error.c_str());
            return {};
        }
        eng::Random::seed(replay.seed);
        return runner().play(replay, afterFrame);
    }
    ReplayResult play(const StageReplay& r, const std::function<bool(int)>& afterFrame = nullptr) {
        return play(r.stage, r.replay, afterFrame);
    }

    eng::Host& host() { return game_->host(); }
    ReplayRunner& runner() { return game_->runner(); }

    std::vector<StageReplay> replays;
    // The replay of stage `stage`; nullptr when it has none.
    const StageReplay* replayOf(unsigned stage) const {
        for (const StageReplay& r : replays)
            if (r.stage == stage) return &r;
        return nullptr;
    }

private:
    std::filesystem::path docs_;
    std::unique_ptr<HeadlessGame> game_;
};
