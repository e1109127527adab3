// The skin screen: building it with its 31 skin tiles, 19 effect tiles and
// their limits (what the Skin button costs, the textures being loaded at
// start-up), one drawn frame of the skins tab with locked tiles erased, and
// one drawn frame of the effects tab while its preview plays a burst.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "effect/EffectManager.h"
#include "engine/assets/Resources.h"
#include "engine/display/Sprite.h"
#include "engine/host/Host.h"
#include "scene/Skin.h"

namespace {

struct World {
    World() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        eng::HostConfig config;
        config.headless = true;
        config.renderEveryFrame = false;  // frames of logic; drawing is measured on its own
        host = std::make_unique<eng::Host>(config);
        eng::GpuLayer& gpu = host->createGpuLayer([] { return std::make_shared<eng::Sprite>(); },
                                                  SDL_Rect{0, 0, 480, 800}, 480, 800);
        gpu.start();
        Manager::_renderer = &gpu;
        Manager::Init(&host->nativeStage());
        Asset::currentScene = SceneManager::NONE;
        Asset::loadLoading(nullptr);
        Asset::loadGlobalAssets(nullptr);
        Asset::loadSkinAssets(nullptr);
        Asset::loadEffect(nullptr);
        eng::AssetSet::finishAll();
        if (!Asset::loadAssets(SceneManager::STAGE_SELECT)) {
            Asset::manager->loadQueue(nullptr);
            eng::AssetSet::finishAll();
        }
        DataManager::reset();  // star total 0: every tile but the first is locked
    }
    eng::Sprite& root() { return *static_cast<eng::Sprite*>(Manager::_renderer->root()); }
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
    std::unique_ptr<eng::Host> host;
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
