// Plays replays of one stage on a single booted headless game, the stage
// opened afresh for each, and prints per replay one line of the runner's JSON
// followed by each frog's end point and state. With --trace K it also prints
// the current frog every K playing frames. Each stage is opened afresh and the
// random source seeded as play begins, with --seed or else the replay's seed.
// Usage:
//   shotprobe --stage N [--seed S] [--trace K] [--bodies] REPLAY...
// (--bodies adds the centre and mass of every dynamic body over 0.01 kg)

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Manager.h"
#include "app/Replay.h"
#include "app/ReplayRunner.h"
#include "chara/FrogBase.h"
#include "engine/core/Random.h"
#include "physics/KSWorld.h"
#include "scene/StageBase.h"
#include "support/HeadlessGame.h"

int main(int argc, char** argv) {
    unsigned stage = 0;
    int trace = 0;
    bool bodies = false;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--stage" && i + 1 < argc) stage = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--trace" && i + 1 < argc) trace = std::atoi(argv[++i]);
        else if (a == "--bodies") bodies = true;
        else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10), seedGiven = true;
        else files.push_back(a);
    }
    if (stage < 1 || stage > 44 || files.empty()) {
        std::fprintf(stderr, "usage: shotprobe --stage N [--seed S] [--trace K] REPLAY...\n");
        return 2;
    }
    std::string error;
    const auto game = HeadlessGame::forTool(seed, VELMO_DEFAULT_ASSETS, error);
    if (!game) {
        std::fprintf(stderr, "shotprobe: %s\n", error.c_str());
        return 1;
    }
    ReplayRunner& runner = game->runner();
    auto frogs = [&runner, bodies](const char* tag, int frame) {
        StageBase* st = runner.stage();
        if (!st) return;
        std::printf("%s %d cur=%u", tag, frame, Manager::currentFrog);
        for (const auto& f : st->frog) {
            const eng::Point p = f->getPosition();
            std::printf(" [%.0f %.0f fly=%d clear=%d]", p.x, p.y, f->isBulletStone() ? 1 : 0, f->hasClear ? 1 : 0);
        }
        std::printf(" shots=%u coins=%u\n", st->shotCount, st->coinCount);
        if (bodies) {
            std::printf("bodies");
            for (const b2Body* b = st->world.engine().GetBodyList(); b; b = b->GetNext())
                if (b->GetType() == b2_dynamicBody && b->GetMass() > 0.01f)
                    std::printf(" (%.0f %.0f m%.2f)", b->GetPosition().x * 100, b->GetPosition().y * 100, b->GetMass());
            std::printf("\n");
        }
    };
    for (const std::string& file : files) {
        Replay replay;
        if (!replay.load(file, error)) {
            std::printf("%s: %s\n", file.c_str(), error.c_str());
            continue;
        }
        if (!runner.startStage(stage, error)) {
            std::fprintf(stderr, "shotprobe: %s\n", error.c_str());
            return 1;
        }
        eng::Random::seed(seedGiven ? seed : replay.seed);  // as the replay test does when play begins
        const ReplayResult r = runner.play(replay, [&](int f) {
            if (trace > 0 && f % trace == 0) frogs("t", f);
            return true;
        });
        std::printf("%s %s\n", file.c_str(), r.json().c_str());
        frogs("end", r.frames);
        std::fflush(stdout);
    }
    return 0;
}
