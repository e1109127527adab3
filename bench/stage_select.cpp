// The stage select: building the screen with its 44 leaves (what a scene
// change to it costs once its atlas is in), and one drawn frame of it.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/assets/Resources.h"
#include "engine/display/Sprite.h"
#include "engine/host/Host.h"
#include "scene/StageSelect.h"

namespace {

// Fixture shared by both benchmarks; its constructor order matters, since the host and its layer
// must exist before Manager is pointed at them and the assets are loaded.
struct World {
    World() {
        // The final 0 means no overwrite, so a driver already set in the environment wins over the
        // dummy one.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        eng::HostConfig config;
        config.headless = true;
        host = std::make_unique<eng::Host>(config);
        eng::GpuLayer& gpu = host->createGpuLayer([] { return std::make_shared<eng::Sprite>(); },
                                                  SDL_Rect{0, 0, 480, 800}, 480, 800);
        gpu.start();
        Manager::_renderer = &gpu;
        Manager::Init(&host->nativeStage());
        Asset::currentScene = SceneManager::NONE;
        Asset::loadLoading(nullptr);
        eng::AssetSet::finishAll();
        Asset::loadGlobalAssets(nullptr);
        eng::AssetSet::finishAll();
        // A false result means the atlas still has to be loaded, so the queue is run and finished
        // here, outside the timings.
        if (!Asset::loadAssets(SceneManager::STAGE_SELECT)) {
            Asset::manager->loadQueue(nullptr);
            eng::AssetSet::finishAll();
        }
        DataManager::reset();
    }
    // The static cast holds because the layer's factory above makes a plain eng::Sprite.
    eng::Sprite& root() { return *static_cast<eng::Sprite*>(Manager::_renderer->root()); }
    std::unique_ptr<eng::Host> host;
};

World& world() {
    // Built on the first call, which both benchmarks make before their timed loop.
    static World w;
    return w;
}

void BM_StageSelectMake(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        auto s = std::make_shared<StageSelect>();
        w.root().addChild(s);
        s->make();
        benchmark::DoNotOptimize(s->layer().get());
        // Teardown is part of the measured time; without it each iteration would leave another
        // screen under the root.
        s->destroy();
        s->removeFromParent(true);
    }
}
BENCHMARK(BM_StageSelectMake)->Unit(benchmark::kMicrosecond);

void BM_StageSelectFrame(benchmark::State& state) {
    World& w = world();
    auto s = std::make_shared<StageSelect>();
    w.root().addChild(s);
    s->make();
    w.host->render();  // labels baked once
    for (auto _ : state) {
        w.host->advanceFrame();
        w.host->render();
    }
    // Read before the screen is torn down, so it describes the last frame drawn in the loop.
    state.counters["draw_calls"] = w.host->drawCalls();
    s->destroy();
    s->removeFromParent(true);
}
BENCHMARK(BM_StageSelectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
