// The cost of the effects in a frame: stepping 40 bursts that are alive at
// once (one EffectManager::process call), and building 40 bursts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalog/EmbedEF.h"
#include "effect/EffectManager.h"
#include "engine/core/Random.h"
#include "engine/display/Texture.h"

namespace {

constexpr int BURSTS = 40;
// Every burst lives at least 20 frames, so all 40 are alive for that long.
constexpr int ALIVE_FRAMES = 20;

void useTestTextures() {
    static const auto tex = eng::Texture::fromData(eng::TextureData::solid(64, 64, 0xFFFFFFFF));
    EffectManager::textureSource = [](const std::string&) { return tex; };
    eng::Random::seed(1);
}

// 40 bursts of the 19 keys in turn, added to `layer`.
void makeBursts(eng::Sprite& layer) {
    for (int i = 0; i < BURSTS; ++i) {
        const std::string& key = EmbedEF::fileName[static_cast<std::size_t>(i) % EmbedEF::EFFECT_COUNT];
        layer.addChild(EffectManager::createFromName(key, 240, 400, 0.3 * i));
    }
}

void BM_Step40Bursts(benchmark::State& state) {
    useTestTextures();
    auto layer = std::make_shared<eng::Sprite>();
    int frame = 0;
    std::size_t particles = 0;
    for (auto _ : state) {
        if (frame % ALIVE_FRAMES == 0) {
            state.PauseTiming();
            EffectManager::clear();
            layer->removeChildren(true);
            makeBursts(*layer);
            state.ResumeTiming();
        }
        particles += EffectManager::effect.size();
        EffectManager::process();
        ++frame;
    }
    state.counters["particles"] = benchmark::Counter(static_cast<double>(particles) / frame);
    EffectManager::clear();
}
BENCHMARK(BM_Step40Bursts);

void BM_Build40Bursts(benchmark::State& state) {
    useTestTextures();
    auto layer = std::make_shared<eng::Sprite>();
    for (auto _ : state) {
        makeBursts(*layer);
        state.PauseTiming();
        EffectManager::clear();
        layer->removeChildren(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Build40Bursts);

// A whole life: build 40 bursts and step them until the last particle goes.
void BM_Life40Bursts(benchmark::State& state) {
    useTestTextures();
    auto layer = std::make_shared<eng::Sprite>();
    int frames = 0;
    for (auto _ : state) {
        makeBursts(*layer);
        while (!EffectManager::effect.empty()) {
            EffectManager::process();
            ++frames;
        }
        layer->removeChildren(true);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_Life40Bursts);

}  // namespace

BENCHMARK_MAIN();
