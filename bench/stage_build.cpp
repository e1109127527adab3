// Stage 10, the largest stage of the first stage file (1280 x 720): the time
// to build it (parse the record, draw and bake terrain, bands and background,
// make the bodies), the time of a retry in place, and one rendered frame of
// it with its draw calls (at most 10).

#include <benchmark/benchmark.h>


#include "app/StageView.h"
#include "engine/assets/Resources.h"
#include "engine/host/Host.h"
#include "physics/KSWorld.h"
#include "scene/StageBase.h"

namespace {

constexpr unsigned STAGE = 10;
constexpr int MAX_DRAW_CALLS = 10;

struct Bench {
    Bench() : host(config()) {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        root = std::make_shared<eng::Sprite>();
        host.createGpuLayer([this] { return root; }, SDL_Rect{0, 0, 480, 800}, 480, 800).start();
        view = std::make_shared<StageView>(STAGE);
        root->addChild(view);
        host.render();
    }
    static eng::HostConfig config() {
        eng::HostConfig c;
        c.headless = true;
        c.renderEveryFrame = false;
        return c;
    }
    eng::Host host;
    eng::SpritePtr root;
    std::shared_ptr<StageView> view;
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_StageBuild(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        b.view->rebuild();
        b.host.render();  // the bake happens at the first drawing
    }
    state.counters["bodies"] = b.view->world().engine().GetBodyCount();
}
BENCHMARK(BM_StageBuild)->Unit(benchmark::kMillisecond);

void BM_StageRetry(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        b.view->retry();
        b.host.render();
    }
}
BENCHMARK(BM_StageRetry)->Unit(benchmark::kMillisecond);

void BM_StageFrame(benchmark::State& state) {
    Bench& b = bench();
    b.view->rebuild();
    for (auto _ : state) {
        b.view->step();
        b.host.render();
    }
    state.counters["draw_calls"] = b.host.drawCalls();
    if (b.host.drawCalls() > MAX_DRAW_CALLS) state.SetLabel("over the budget of 10 draw calls");
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
