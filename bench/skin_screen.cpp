// The skin screen: building it with its 31 skin tiles, 19 effect tiles and
// their limits (what the Skin button costs, the textures being loaded at
// start-up), one drawn frame of the skins tab with locked tiles erased, and
// one drawn frame of the effects tab while its preview plays a burst.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/Manager.h"
#include "effect/EffectManager.h"
#include "engine/display/Sprite.h"
#include "engine/host/Host.h"

#include "MenuHost.h"
#include "scene/Skin.h"

namespace {

struct World {
    eng::Sprite& root() { return menus.root(); }
    std::shared_ptr<Skin> open() {
        auto s = std::make_shared<Skin>();
        root().addChild(s);
        s->load();
        return s;
    }
    void close(const std::shared_ptr<Skin>& s) {
        s->destroy();
        s->removeFromParent(true);
        EffectManager::clear();
    }
    MenuHost menus{MenuHost::Sets{true}};  // star total 0: every tile but the first is locked
    std::unique_ptr<eng::Host>& host = menus.host;
};

World& world() {
    static World w;
    return w;
}

void BM_SkinLoad(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        auto s = w.open();
        benchmark::DoNotOptimize(s->effect.data());
        w.close(s);
    }
}
BENCHMARK(BM_SkinLoad)->Unit(benchmark::kMicrosecond);

// Builds the skins grid as the end of the loading fade does.
void BM_SkinLoadToGrid(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        auto s = w.open();
        w.host->advance(46);  // past the loading fade
        benchmark::DoNotOptimize(s->frog.data());
        w.close(s);
    }
}
BENCHMARK(BM_SkinLoadToGrid)->Unit(benchmark::kMillisecond);

void frames(benchmark::State& state, bool effects) {
    World& w = world();
    auto s = w.open();
    w.host->advance(90);
    if (effects) {
        s->changeEffect->dispatchEventWith(eng::EventType::TRIGGERED, true);
        w.host->advance(45);
    }
    w.host->render();  // texts baked once
    for (auto _ : state) {
        w.host->advanceFrame();
        w.host->render();
    }
    state.counters["draw_calls"] = w.host->drawCalls();
    w.close(s);
}

void BM_SkinFrameSkins(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_SkinFrameSkins)->Unit(benchmark::kMicrosecond);

void BM_SkinFrameEffects(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_SkinFrameEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
