// The tutorial movie: reading its text, one tick of the player (layers rebuilt
// and scripts run), and one tick plus drawing on a 1080 x 1920 headless device.

#include <benchmark/benchmark.h>

#include "app/Asset.h"
#include "catalog/EmbedTutorial.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/host/Host.h"
#include "engine/movie/MovieParser.h"
#include "engine/movie/MoviePlayer.h"
#include "tutorial/Tutorial.h"

namespace {

void BM_ReadMovie(benchmark::State& state) {
    eng::Resources::setRoot(VELMO_TEST_ASSETS);
    // Fetched once before the loop, so the timing covers parseMovie alone.
    const std::string text = EmbedTutorial::movieText();
    for (auto _ : state) benchmark::DoNotOptimize(eng::parseMovie(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadMovie)->Unit(benchmark::kMicrosecond);

// The host is declared first, so it is built before the movie and outlives this struct's own
// reference to it.
struct Shown {
    eng::Host host;
    std::shared_ptr<eng::MoviePlayer> movie = std::make_shared<eng::MoviePlayer>();
    explicit Shown(eng::HostConfig c) : host(c) {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        Asset::loadGlobalAssets(nullptr);
        Asset::loadSkinAssets(nullptr);
        // All loading ends in the constructor, before either benchmark enters its timed loop.
        eng::AssetSet::finishAll();
        movie->loadText(EmbedTutorial::movieText(), &Tutorial::findPicture);
        movie->fitInto({0, 60, 1080, 1800});
        host.nativeStage().addChild(movie);
        movie->gotoAndPlay("Tutorial3", "Tutorial3");
    }
    // A destructor body runs before the members are destroyed, so the assets are released while
    // the host still exists.
    ~Shown() { Asset::destroy(); }
};

eng::HostConfig device() {
    eng::HostConfig c;
    c.headless = true;
    c.width = 1080;
    c.height = 1920;
    c.renderEveryFrame = false;
    return c;
}

void BM_Tick(benchmark::State& state) {
    Shown shown(device());
    // Nothing rewinds the movie between iterations, so the result averages the successive ticks
    // from Tutorial3 onward. The library may call this function again with more iterations, and
    // each call starts from a fresh Shown.
    for (auto _ : state) shown.movie->tick();
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

void BM_TickAndDraw(benchmark::State& state) {
    Shown shown(device());
    for (auto _ : state) {
        shown.movie->tick();
        shown.host.render();
    }
    // Read once after the loop, so this is the host's count at that point, not an average over
    // iterations.
    state.counters["draw_calls"] = shown.host.drawCalls();
}
BENCHMARK(BM_TickAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
