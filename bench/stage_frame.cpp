// The cost of one frame of a stage in play against the bare Box2D step of the
// same world. The whole game runs on a headless host that does not draw; the
// heaviest stage among those with a replay in tests/replays (the dearest
// median frame over its replay; or the stage VELMO_BENCH_STAGE names) is
// opened and its replay played to the start of its dearest stretch of kFrames
// frames in play (every one with a world step), then timed for those frames:
//   BM_StageFrame: host frames (timers, clocks, the frame loop with the frogs,
//                  coins, clear points, gimmicks, effects and the world step);
//   BM_FrameLoop:  the scene's frame loop alone, without the host's frame;
//   BM_BareStep:   b2World::Step(1/15, 10, 10) on the same world at the same moment.
// Items per second are frames per second; the ratio of the two times is the
// overhead of the game's logic over its physics. The counter step_us is the
// mean time Box2D's own timer gives each step (inside the game's frames for
// BM_StageFrame), awake the mean count of awake bodies.
// BM_FrameAgainstStep/BM_FrameAgainstCleanStep (every stage) below compare
// single frames with single steps from the very same state.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Manager.h"
#include "engine/physics/BodyController.h"
#include "engine/host/Host.h"
#include "physics/KSWorld.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"

#include "BenchMain.h"
#include "StagePlayer.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

constexpr int kFrames = 60;

struct Game {
    Game() : player("velmo-bench-stage-frame") {
        // The heaviest stage: the dearest median frame over its replay.
        double dearest = -1;
        for (const StageReplay& r : player.replays) {
            std::vector<double> costs;
            int bodies = 0;
            auto last = std::chrono::steady_clock::now();
            player.play(r, [&](int) {
                costs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count());
                if (Scene* s = scene(); s && s->world) bodies = std::max(bodies, s->world->engine().GetBodyCount());
                last = std::chrono::steady_clock::now();
                return true;
            });
            if (costs.empty()) continue;
            std::sort(costs.begin(), costs.end());
            const double median = costs[costs.size() / 2];
            std::fprintf(stderr, "stage %u: %d bodies, median frame %.1f us\n", r.stage, bodies, 1e6 * median);
            if (median > dearest) {
                dearest = median;
                chosen = r;
            }
        }
        if (const char* wanted = std::getenv("VELMO_BENCH_STAGE")) {
            const auto n = static_cast<unsigned>(std::atoi(wanted));
            for (const StageReplay& r : player.replays)
                if (r.stage == n) chosen = r;
        }
        stage = chosen.stage;
        // The stretch: the kFrames frames of play, each with a world step,
        // that cost most together (the stretch starts after frame `from`).
        std::vector<double> costs;
        std::vector<bool> stepped;
        auto last = std::chrono::steady_clock::now();
        std::uint64_t steps = 0;
        player.play(chosen, [&](int) {
            costs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count());
            const std::uint64_t now = scene() ? scene()->worldSteps : steps;
            stepped.push_back(now != steps);
            steps = now;
            last = std::chrono::steady_clock::now();
            return true;
        });
        double best = -1;
        for (std::size_t i = 1; i + kFrames <= costs.size(); ++i) {
            double sum = 0;
            bool all = true;
            for (std::size_t j = i; j < i + kFrames && all; ++j) {
                all = stepped[j];
                sum += costs[j];
            }
            if (all && sum > best) {
                best = sum;
                from = static_cast<int>(i);
            }
        }
        std::fprintf(stderr, "measured: stage %u, frames %d to %d of %zu\n", stage, from, from + kFrames - 1,
                     costs.size());
    }
    Scene* scene() { return player.runner().scene(); }
    b2World& world() { return scene()->world->engine(); }
    // The stage opened again and played to the start of the stretch, or
    // `into` frames into it.
    void prepare(int into = 0) {
        Replay part = chosen.replay;
        part.end = from + into;
        player.play(stage, part);
    }
    StagePlayer player;
    StageReplay chosen;
    unsigned stage = 0;
    int from = 1;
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
        const b2World& world = g.world();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            g.player.host().advance(1);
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
        Scene* scene = g.scene();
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
        b2World& world = g.world();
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
                g.player.host().advance(1);
                frame = std::min(frame, std::chrono::duration<double>(Clock::now() - start).count());
                g.prepare(k);
                b2World& world = g.world();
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

// Every stage with a replay, against a clean anchor: one host frame against
// Box2D's own step of the same state with none of the game's listeners
// installed (the contact listener taken off for the step), at kCleanMoments
// moments of the stage's dearest stretch of frames in play with a world step,
// each the fastest of kTries. Counters as BM_FrameAgainstStep; over_us is the
// frame's time beyond the step's. Run under callgrind with
// --collect-atstart=no, only the timed frames and steps are counted.
//
// A frame whose own work changes the world before its step (bodies made,
// woken or enabled) steps another world than the anchor's. A second anchor
// shows it: own_step_us is Box2D's clean step of the world just as the frame
// is about to step it (timed from a controller, which the world runs right
// before its step; the rest of that trial is thrown away), over_own_us and
// ratio_own the frame against it.
constexpr int kCleanMoments = 20;

// Times Box2D's step, with no contact listener, of the world as it stands
// when the world runs its controllers, once.
class CleanStepProbe : public eng::BodyController {
public:
    explicit CleanStepProbe(b2World& world) : world_(world) {}
    void step(const b2World&, float dt) override {
        if (seconds >= 0) return;
        b2ContactListener* listener = world_.GetContactManager().m_contactListener;
        world_.SetContactListener(nullptr);
        const auto start = std::chrono::steady_clock::now();
        world_.Step(dt, 10, 10);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        world_.SetContactListener(listener);
    }
    double seconds = -1;

private:
    b2World& world_;
};

void BM_FrameAgainstCleanStep(benchmark::State& state) {
    StagePlayer& player = game().player;  // one game a process
    const auto stage = static_cast<unsigned>(state.range(0));
    const StageReplay* chosen = player.replayOf(stage);
    if (!chosen) {
        state.SkipWithError("no replay");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto scene = [&] { return player.runner().scene(); };
    // The stretch: the kCleanMoments stepped frames in a row that cost most.
    std::vector<double> costs;
    std::vector<bool> stepped;
    std::uint64_t steps = 0;
    auto last = Clock::now();
    player.play(*chosen, [&](int) {
        costs.push_back(std::chrono::duration<double>(Clock::now() - last).count());
        const std::uint64_t now = scene() ? scene()->worldSteps : steps;
        stepped.push_back(now != steps);
        steps = now;
        last = Clock::now();
        return true;
    });
    int from = -1;
    double best = -1;
    for (std::size_t i = 1; i + kCleanMoments <= costs.size(); ++i) {
        double sum = 0;
        bool all = true;
        for (std::size_t j = i; j < i + kCleanMoments && all; ++j) all = stepped[j], sum += costs[j];
        if (all && sum > best) best = sum, from = static_cast<int>(i);
    }
    if (from < 0) {
        state.SkipWithError("no stretch of stepped frames");
        return;
    }
    auto prepare = [&](int into) {
        Replay part = chosen->replay;
        part.end = from + into;
        player.play(stage, part);
    };
    double frames = 0, cleanSteps = 0, ownSteps = 0;
    for (auto _ : state) {
        frames = cleanSteps = ownSteps = 0;
        for (int k = 0; k < kCleanMoments; ++k) {
            double frame = 1e9, step = 1e9, own = 1e9;
            for (int t = 0; t < kTries; ++t) {
                prepare(k);
                CALLGRIND_TOGGLE_COLLECT;
                auto start = Clock::now();
                player.host().advance(1);
                auto end = Clock::now();
                CALLGRIND_TOGGLE_COLLECT;
                frame = std::min(frame, std::chrono::duration<double>(end - start).count());
                prepare(k);
                b2World& world = scene()->world->engine();
                b2ContactListener* listener = world.GetContactManager().m_contactListener;
                world.SetContactListener(nullptr);
                CALLGRIND_TOGGLE_COLLECT;
                start = Clock::now();
                world.Step(static_cast<float>(Manager::stepTime), 10, 10);
                end = Clock::now();
                CALLGRIND_TOGGLE_COLLECT;
                step = std::min(step, std::chrono::duration<double>(end - start).count());
                world.SetContactListener(listener);
                prepare(k);
                auto probe = std::make_shared<CleanStepProbe>(scene()->world->engine());
                scene()->world->addController(probe);
                player.host().advance(1);
                if (probe->seconds >= 0) own = std::min(own, probe->seconds);
            }
            frames += frame;
            cleanSteps += step;
            ownSteps += own < 1e9 ? own : step;
        }
    }
    state.counters["frame_us"] = 1e6 * frames / kCleanMoments;
    state.counters["step_us"] = 1e6 * cleanSteps / kCleanMoments;
    state.counters["over_us"] = 1e6 * (frames - cleanSteps) / kCleanMoments;
    state.counters["ratio"] = cleanSteps > 0 ? frames / cleanSteps : 0;
    state.counters["own_step_us"] = 1e6 * ownSteps / kCleanMoments;
    state.counters["over_own_us"] = 1e6 * (frames - ownSteps) / kCleanMoments;
    state.counters["ratio_own"] = ownSteps > 0 ? frames / ownSteps : 0;
}

void registerCleanAnchors() {
    for (const StageReplay& r : loadStageReplays())
        benchmark::RegisterBenchmark("BM_FrameAgainstCleanStep", BM_FrameAgainstCleanStep)
            ->Arg(r.stage)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) { return benchMain(argc, argv, registerCleanAnchors); }
