// Draws 500 rotated, scaled and tinted pictures cut from one atlas through the
// headless (software) renderer: the time of one frame, and that the whole
// frame is a single draw call.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/TextureAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/host/Host.h"

namespace {

// A 128 x 128 atlas page of four coloured 64 x 64 sub-textures with soft edges.
eng::TextureAtlasPtr makeAtlas() {
    auto data = eng::TextureData::solid(128, 128, 0);
    SDL_Surface* s = data->surface();
    const std::uint32_t colours[4] = {0xFF3060, 0x30FF60, 0x3060FF, 0xFFE040};
    for (int y = 0; y < 128; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 128; ++x) {
            const int cell = (y / 64) * 2 + x / 64;
            const float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
            const float a = std::clamp(32.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            row[x] = static_cast<std::uint32_t>(a * 255) << 24 | colours[cell];
        }
    }
    const char* xml = R"(<TextureAtlas imagePath="bench.png">
        <SubTexture name="a" x="0" y="0" width="64" height="64"/>
        <SubTexture name="b" x="64" y="0" width="64" height="64"/>
        <SubTexture name="c" x="0" y="64" width="64" height="64"/>
        <SubTexture name="d" x="64" y="64" width="64" height="64"/>
    </TextureAtlas>)";
    return eng::TextureAtlas::fromXml(eng::Texture::fromData(data), xml);
}

// Renders the scene into a device of `deviceWidth` x 800 * deviceWidth / 480 pixels.
void renderSprites(benchmark::State& state, int deviceWidth) {
    eng::HostConfig config;
    config.headless = true;
    config.renderEveryFrame = false;
    config.width = deviceWidth;
    config.height = deviceWidth * 800 / 480;
    eng::Host host(config);
    auto root = std::make_shared<eng::Sprite>();
    host.createGpuLayer([&] { return root; }, SDL_Rect{0, 0, config.width, config.height}, 480, 800).start();

    auto atlas = makeAtlas();
    const char* names[4] = {"a", "b", "c", "d"};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto image = std::make_shared<eng::Image>(atlas->getTexture(names[i % 4]));
        image->pivotX = image->pivotY = 32;
        image->setPosition(static_cast<float>((i * 37) % 480), static_cast<float>((i * 71) % 800));
        image->rotation = static_cast<float>(i) * 0.1f;
        image->setScale(0.5f + static_cast<float>(i % 5) * 0.2f);
        image->setColor(0xFFFFFF - static_cast<std::uint32_t>(i * 2654435761u) % 0x404040);
        image->alpha = 0.6f + static_cast<float>(i % 4) * 0.1f;
        root->addChild(image);
    }

    for (auto _ : state) {
        for (int i = 0; i < root->numChildren(); ++i) root->getChildAt(i)->rotation += 0.01f;
        host.render();
    }
    state.counters["draw_calls"] = host.drawCalls();
    if (host.drawCalls() != 1) state.SkipWithError("the frame took more than one draw call");
}
// The whole frame at the logical size: mostly the software rasteriser's fill.
void BM_RenderSprites(benchmark::State& state) { renderSprites(state, 480); }
BENCHMARK(BM_RenderSprites)->Arg(500)->Unit(benchmark::kMillisecond);

// The same scene into a 48 x 80 device: the display-list walk, the vertex
// batching and the draw call, with almost nothing left to fill.
void BM_RenderSpritesEngineOnly(benchmark::State& state) { renderSprites(state, 48); }
BENCHMARK(BM_RenderSpritesEngineOnly)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
