// The stage select: building the screen with its 44 leaves (what a scene
// change to it costs once its atlas is in), and one drawn frame of it.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/host/Host.h"

#include "MenuHost.h"
#include "scene/StageSelect.h"

namespace {

MenuHost& world() {
    static MenuHost w{MenuHost::Sets{}};
    return w;
}

void BM_StageSelectMake(benchmark::State& state) {
    MenuHost& w = world();
    for (auto _ : state) {
        auto s = std::make_shared<StageSelect>();
        w.root().addChild(s);
        s->make();
        benchmark::DoNotOptimize(s->layer().get());
        s->destroy();
        s->removeFromParent(true);
    }
}
BENCHMARK(BM_StageSelectMake)->Unit(benchmark::kMicrosecond);

void BM_StageSelectFrame(benchmark::State& state) {
    MenuHost& w = world();
    auto s = std::make_shared<StageSelect>();
    w.root().addChild(s);
    s->make();
    w.host->render();  // labels baked once
    for (auto _ : state) {
        w.host->advanceFrame();
        w.host->render();
    }
    state.counters["draw_calls"] = w.host->drawCalls();
    s->destroy();
    s->removeFromParent(true);
}
BENCHMARK(BM_StageSelectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
