// From launch to the first interactive frame of the title: the host and the
// boot made, the loading chain run (every atlas of the UI, effect and skin
// sets loaded), the title scene built and its black cover lifted, that frame
// drawn. Reports wall time and the frames the game clock needed.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "support/HeadlessGame.h"

namespace {

void BM_LaunchToInteractiveTitle(benchmark::State& state) {
    eng::Resources::setRoot(VELMO_TEST_ASSETS);
    const auto docs = std::filesystem::temp_directory_path() / "velmo-bench-startup";
    std::uint64_t frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(docs);  // a first start: both save files written
        eng::HostConfig config;
        config.headless = true;
        config.renderEveryFrame = false;
        config.documentsDir = docs.string();
        HeadlessGame game(config);
        eng::Host& host = game.host();
        while (!game.titleInteractive() && host.frameCount() < 300) host.advanceFrame();
        host.render();
        frames = host.frameCount();
        if (!game.titleInteractive()) state.SkipWithError("the title never became interactive");
    }
    state.counters["game_frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(docs);
}
BENCHMARK(BM_LaunchToInteractiveTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
