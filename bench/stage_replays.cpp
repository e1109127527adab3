// Every stage replay in tests/replays (stageN.txt, whichever exist) played in
// turn in one process on a headless game that does not draw, as the replay
// test plays them: the stage opened as the stage select does, the random
// source seeded, the replay fed through touch input until the clear.
//
//   BM_AllReplays: one pass over every replay, openings included. Counters:
//     replays      replays played,
//     play_s       their play time at 30 frames per second (playing frames),
//     of_play      the pass's wall time over that play time (goal: < 1/200).
//   BM_EveryStage: one pass over all the game's stages, 1 to MAX_STAGE, each
//     played by its replay, or left running for kIdleFrames frames where it
//     has none yet. Counters:
//     peak_rss_MB  the process's peak resident memory so far (getrusage),
//     rss_MB       resident memory after the last pass,
//     growth_MB    resident memory after the last pass less after the first
//                  (a leak shows here).
//
// Before timing, one pass prints for each replay its result, its frames, its
// median and slowest frame, its most bodies and a fingerprint of the world
// (every body's position, angle and velocities after every playing frame), so
// that a change meant to be a pure speed-up can be checked to play alike.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "app/Manager.h"
#include "physics/KSWorld.h"
#include "scene/Scene.h"

#include "StagePlayer.h"

namespace {

constexpr double kFps = 30.0;
constexpr int kIdleFrames = 150;

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// FNV-1a over the bytes of every body's state.
struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void add(const b2World& world) {
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            const b2Transform& t = b->GetTransform();
            const b2Vec2 v = b->GetLinearVelocity();
            const float w = b->GetAngularVelocity();
            add(&t, sizeof t);
            add(&v, sizeof v);
            add(&w, sizeof w);
        }
    }
};

struct Game {
    Game() : player("velmo-bench-stage-replays"), replays(player.replays) { report(); }

    ReplayResult play(const StageReplay& r, const std::function<bool(int)>& afterFrame = nullptr) {
        return player.play(r, afterFrame);
    }

    // One untimed pass that prints what each replay does: its result, its
    // frames, the median and the slowest of its frames, the most bodies its
    // world had and its fingerprint.
    void report() {
        for (const StageReplay& r : replays) {
            Fingerprint print;
            int bodies = 0;
            std::vector<double> costs;
            auto last = std::chrono::steady_clock::now();
            const ReplayResult result = play(r, [&](int) {
                costs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count());
                if (Scene* s = player.runner().scene(); s && s->world) {
                    const b2World& world = s->world->engine();
                    bodies = std::max(bodies, world.GetBodyCount());
                    print.add(world);
                }
                last = std::chrono::steady_clock::now();
                return true;
            });
            std::sort(costs.begin(), costs.end());
            const double median = costs.empty() ? 0 : costs[costs.size() / 2];
            const double slowest = costs.empty() ? 0 : costs.back();
            std::fprintf(stderr,
                         "stage %2u: cleared %d at frame %4d, %u/%u shots, %u/%u coins, %u stars, %4d frames, "
                         "%3d bodies, median %5.1f us, slowest %6.0f us, fingerprint %016llx\n",
                         r.stage, result.cleared ? 1 : 0, result.clearFrame, result.shots, result.quota,
                         result.coins, result.coinQuota, result.stars, result.frames, bodies, 1e6 * median,
                         1e6 * slowest, static_cast<unsigned long long>(print.h));
        }
    }

    StagePlayer player;
    const std::vector<StageReplay>& replays;
};

Game& game() {
    static Game g;
    return g;
}

void BM_AllReplays(benchmark::State& state) {
    Game& g = game();
    double wall = 0, play = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        for (const StageReplay& r : g.replays) frames += g.play(r).frames;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        play += static_cast<double>(frames) / kFps;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["replays"] = static_cast<double>(g.replays.size());
    state.counters["play_s"] = play / iterations;
    state.counters["of_play"] = play > 0 ? wall / play : 0;
}
BENCHMARK(BM_AllReplays)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EveryStage(benchmark::State& state) {
    Game& g = game();
    double first = -1;
    for (auto _ : state) {
        for (unsigned n = 1; n <= Manager::MAX_STAGE; ++n) {
            auto it = std::find_if(g.replays.begin(), g.replays.end(), [n](const StageReplay& r) { return r.stage == n; });
            if (it != g.replays.end()) {
                g.play(*it);
                continue;
            }
            std::string error;
            if (g.player.runner().startStage(n, error)) g.player.runner().frames(kIdleFrames);
            else std::fprintf(stderr, "stage %u: %s\n", n, error.c_str());
        }
        if (first < 0) first = residentMB();
    }
    state.counters["peak_rss_MB"] = peakResidentMB();
    state.counters["rss_MB"] = residentMB();
    state.counters["growth_MB"] = residentMB() - first;
}
BENCHMARK(BM_EveryStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
