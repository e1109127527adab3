// The cost of one frame of a stage in play against the bare Box2D step of the
// same world. The whole game runs on a headless host that does not draw; the
// stage of file 1 with the most bodies is opened and its replay played to a
// moment in mid-flight, then timed for kFrames frames:
//   BM_StageFrame: host frames (timers, clocks, the frame loop with the frogs,
//                  coins, clear points, gimmicks, effects and the world step);
//   BM_FrameLoop:  the scene's frame loop alone, without the host's frame;
//   BM_BareStep:   b2World::Step(1/15, 10, 10) on the same world at the same moment.
// Items per second are frames per second; the ratio of the two times is the
// overhead of the game's logic over its physics.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Manager.h"
#include "app/ReplayRunner.h"
#include "app/Velmo_mobile.h"
#include "engine/assets/Resources.h"
#include "engine/host/Files.h"
#include "engine/host/Host.h"
#include "physics/KSWorld.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"

namespace {

constexpr int kFrames = 60;

struct Game {
    Game() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!std::getenv("VELMO_ASSETS")) eng::Resources::setRoot(VELMO_TEST_ASSETS);
        docs = std::filesystem::temp_directory_path() / "velmo-bench-stage-frame";
        std::filesystem::create_directories(docs);
        eng::Files::setDocumentsDir(docs.string());
        eng::HostConfig config;
        config.headless = true;
        config.renderEveryFrame = false;
        config.documentsDir = docs.string();
        config.seed = 1;
        host = std::make_unique<eng::Host>(config);
        shell = std::make_unique<Velmo_mobile>(*host);
        shell->onApplicationComplete();
        runner = std::make_unique<ReplayRunner>(*host);
        std::string error;
        if (!runner->boot(error)) std::fprintf(stderr, "%s\n", error.c_str());
        // The busiest stage: the most bodies once built.
        int most = -1;
        for (unsigned n = 1; n <= 10; ++n) {
            if (!runner->startStage(n, error)) continue;
            const int bodies = runner->scene()->world->engine().GetBodyCount();
            if (bodies > most) {
                most = bodies;
                stage = n;
            }
        }
        std::string file = std::string(VELMO_SOURCE_DIR) + "/tests/replays/stage" + std::to_string(stage) + ".txt";
        if (!replay.load(file, error)) std::fprintf(stderr, "%s\n", error.c_str());
        runner->startStage(stage, error);
        clearFrame = runner->play(replay).clearFrame;
        std::fprintf(stderr, "stage %u: %d bodies, cleared at frame %d\n", stage, most, clearFrame);
    }
    // The stage opened again and played to kFrames + 5 frames before its clear.
    void prepare() {
        std::string error;
        runner->startStage(stage, error);
        Replay part = replay;
        part.end = std::max(1, clearFrame - kFrames - 5);
        runner->play(part);
    }
    std::filesystem::path docs;
    std::unique_ptr<eng::Host> host;
    std::unique_ptr<Velmo_mobile> shell;
    std::unique_ptr<ReplayRunner> runner;
    Replay replay;
    unsigned stage = 10;
    int clearFrame = 0;
};

Game& game() {
    static Game g;
    return g;
}

void BM_StageFrame(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        state.PauseTiming();
        g.prepare();
        state.ResumeTiming();
        g.host->advance(kFrames);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["stage"] = g.stage;
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);

// The frame loop alone (no host frame: no timers, clocks or frame events).
void BM_FrameLoop(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        state.PauseTiming();
        g.prepare();
        Scene* scene = g.runner->scene();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) scene->loop();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMillisecond);

void BM_BareStep(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        state.PauseTiming();
        g.prepare();
        b2World& world = g.runner->scene()->world->engine();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) world.Step(static_cast<float>(Manager::stepTime), 10, 10);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["stage"] = g.stage;
}
BENCHMARK(BM_BareStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
