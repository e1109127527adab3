// The cost of one frame of a stage in play against the bare Box2D step of the
// same world. The whole game runs on a headless host that does not draw; the
// heaviest stage among those with a replay in tests/replays (the dearest
// median frame over its replay; or the stage VELMO_BENCH_STAGE names) is
// opened and its replay played to a moment in mid-flight, then timed for
// kFrames frames:
//   BM_StageFrame: host frames (timers, clocks, the frame loop with the frogs,
//                  coins, clear points, gimmicks, effects and the world step);
//   BM_FrameLoop:  the scene's frame loop alone, without the host's frame;
//   BM_BareStep:   b2World::Step(1/15, 10, 10) on the same world at the same moment.
// Items per second are frames per second; the ratio of the two times is the
// overhead of the game's logic over its physics. The counter step_us is the
// mean time Box2D's own timer gives each step (inside the game's frames for
// BM_StageFrame), awake the mean count of awake bodies.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/Manager.h"
#include "app/ReplayRunner.h"
#include "engine/assets/Resources.h"
#include "engine/host/Files.h"
#include "engine/host/Host.h"
#include "physics/KSWorld.h"
#include "scene/Scene.h"
#include "support/HeadlessGame.h"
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
        headless = std::make_unique<HeadlessGame>(config);
        host = &headless->host();
        runner = std::make_unique<ReplayRunner>(*host);
        std::string error;
        if (!runner->boot(error)) std::fprintf(stderr, "%s\n", error.c_str());
        // The heaviest stage: the dearest median frame over its replay.
        double dearest = -1;
        for (unsigned n : replayStages()) {
            Replay r;
            if (!r.load(replayFile(n), error) || !runner->startStage(n, error)) continue;
            std::vector<double> costs;
            int bodies = 0;
            auto last = std::chrono::steady_clock::now();
            runner->play(r, [&](int) {
                costs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count());
                if (Scene* s = runner->scene(); s && s->world) bodies = std::max(bodies, s->world->engine().GetBodyCount());
                last = std::chrono::steady_clock::now();
                return true;
            });
            if (costs.empty()) continue;
            std::sort(costs.begin(), costs.end());
            const double median = costs[costs.size() / 2];
            std::fprintf(stderr, "stage %u: %d bodies, median frame %.1f us\n", n, bodies, 1e6 * median);
            if (median > dearest) {
                dearest = median;
                stage = n;
            }
        }
        if (const char* chosen = std::getenv("VELMO_BENCH_STAGE")) stage = static_cast<unsigned>(std::atoi(chosen));
        if (!replay.load(replayFile(stage), error)) std::fprintf(stderr, "%s\n", error.c_str());
        runner->startStage(stage, error);
        clearFrame = runner->play(replay).clearFrame;
        std::fprintf(stderr, "measured: stage %u, cleared at frame %d\n", stage, clearFrame);
    }
    static std::string replayFile(unsigned n) {
        return std::string(VELMO_SOURCE_DIR) + "/tests/replays/stage" + std::to_string(n) + ".txt";
    }
    // The stages that have a replay.
    static std::vector<unsigned> replayStages() {
        std::vector<unsigned> out;
        const std::regex name("stage(\\d+)\\.txt");
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(VELMO_SOURCE_DIR) / "tests" / "replays", ec)) {
            std::smatch m;
            const std::string base = entry.path().filename().string();
            if (std::regex_match(base, m, name)) out.push_back(static_cast<unsigned>(std::stoul(m[1])));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The stage opened again and played to kFrames + 5 frames before its
    // clear, or `into` frames later than that.
    void prepare(int into = 0) {
        std::string error;
        runner->startStage(stage, error);
        Replay part = replay;
        part.end = std::max(1, clearFrame - kFrames - 5 + into);
        runner->play(part);
    }
    std::filesystem::path docs;
    std::unique_ptr<HeadlessGame> headless;
    eng::Host* host = nullptr;
    std::unique_ptr<ReplayRunner> runner;
    Replay replay;
    unsigned stage = 10;
    int clearFrame = 0;
};

Game& game() {
    static Game g;
    return g;
}

// Box2D's own timing of each step (read after it, the same cheap read in
// both benchmarks), and the bodies awake at the end of each timed stretch.
struct StepTally {
    double ms = 0, awake = 0;
    long steps = 0, stretches = 0;
    void add(const b2World& world) {
        ms += world.GetProfile().step;
        ++steps;
    }
    void end(const b2World& world) {
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
        ++stretches;
    }
    void report(benchmark::State& state) const {
        state.counters["step_us"] = steps ? 1000 * ms / static_cast<double>(steps) : 0;
        state.counters["awake"] = stretches ? awake / static_cast<double>(stretches) : 0;
    }
};

void BM_StageFrame(benchmark::State& state) {
    Game& g = game();
    StepTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        g.prepare();
        const b2World& world = g.runner->scene()->world->engine();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            g.host->advance(1);
            tally.add(world);
        }
        state.PauseTiming();
        tally.end(world);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["stage"] = g.stage;
    tally.report(state);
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
    StepTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        g.prepare();
        b2World& world = g.runner->scene()->world->engine();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            world.Step(static_cast<float>(Manager::stepTime), 10, 10);
            tally.add(world);
        }
        state.PauseTiming();
        tally.end(world);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["stage"] = g.stage;
    tally.report(state);
}
BENCHMARK(BM_BareStep)->Unit(benchmark::kMillisecond);

// One frame against one step from the very same state, so that the two
// worlds never drift apart: for each moment of the timed stretch the stage is
// played to it, one host frame timed, played to it again and one bare
// b2World::Step timed; each moment is measured kTries times and its fastest
// time kept (the machine's noise only ever adds). Counters: frame_us and
// step_us, the mean over the moments; ratio, frame over step.
constexpr int kTries = 3;

void BM_FrameAgainstStep(benchmark::State& state) {
    Game& g = game();
    using Clock = std::chrono::steady_clock;
    double frames = 0, steps = 0;
    for (auto _ : state) {
        frames = steps = 0;
        for (int k = 0; k < kFrames; ++k) {
            double frame = 1e9, step = 1e9;
            for (int t = 0; t < kTries; ++t) {
                g.prepare(k);
                auto start = Clock::now();
                g.host->advance(1);
                frame = std::min(frame, std::chrono::duration<double>(Clock::now() - start).count());
                g.prepare(k);
                b2World& world = g.runner->scene()->world->engine();
                start = Clock::now();
                world.Step(static_cast<float>(Manager::stepTime), 10, 10);
                step = std::min(step, std::chrono::duration<double>(Clock::now() - start).count());
            }
            frames += frame;
            steps += step;
        }
    }
    state.counters["stage"] = g.stage;
    state.counters["frame_us"] = 1e6 * frames / kFrames;
    state.counters["step_us"] = 1e6 * steps / kFrames;
    state.counters["ratio"] = steps > 0 ? frames / steps : 0;
}
BENCHMARK(BM_FrameAgainstStep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
