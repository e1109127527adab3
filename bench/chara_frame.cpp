// Two costs of the stage objects:
//  - a tagged body made and destroyed (dust, seeds) while the world holds N
//    other tagged (static) bodies: it must not grow with N (a step every 256
//    spawns, as a stage would);
//  - the frogs' and coins' share of a playing frame without the physics step:
//    four frogs' steps, then for each frog every coin's step and hit test and
//    every clear point's hit test, then the per-frame list (20 coins, 3 clear
//    points).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Manager.h"
#include "chara/ClearPoint.h"
#include "chara/Coin.h"
#include "chara/FrogBase.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBox.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

void BM_TaggedSpawnAmongLiveTags(benchmark::State& state) {
    KSWorld world(0, 1.5);
    std::vector<KSBox> live(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < live.size(); ++i) {
        live[i].setBodyType(0);
        live[i].setDefPosition(static_cast<double>(i % 100) * 40, static_cast<double>(i / 100) * 40);
        live[i].build(world, std::make_shared<UserData>(ID::BOX));
    }
    unsigned n = 0;
    for (auto _ : state) {
        // Box2D keeps every new proxy in a move buffer until the next step.
        if (++n % 256 == 0) world.step(1.0 / 15, 10, 10);
        KSBox dust;
        dust.setSize(2, 2);
        dust.setDefPosition(-500, -500);
        dust.build(world, std::make_shared<UserData>(ID::DUST));
        dust.destroy(world);
    }
    state.counters["tags"] = static_cast<double>(world.tagCount());
}
BENCHMARK(BM_TaggedSpawnAmongLiveTags)->Arg(10)->Arg(1000)->Arg(10000);

void BM_FrogsAndCoinsOfAFrame(benchmark::State& state) {
    Manager::Init(nullptr);
    auto solid = [](int w, int h) { return eng::Texture::fromData(eng::TextureData::solid(w, h, 0xFFFFFFFF)); };
    Coin::tex.assign(Coin::TYPE_COUNT, solid(32, 32));
    Coin::arrowTex.assign(Coin::TYPE_COUNT, solid(20, 12));
    ClearPoint::tex.assign(3, solid(64, 64));
    CallBack::clear();

    KSWorld world(0, 1.5);
    std::vector<FrogBasePtr> frogs;
    for (int i = 0; i < 4; ++i) {
        auto f = std::make_shared<FrogBase>();
        f->init(world, "Normal", "Normal", 60 + 100 * i, 700);
        f->build();
        frogs.push_back(f);
    }
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    std::vector<CoinPtr> coins;
    const char* types[] = {"green", "red", "yellow", "blue", "gray"};
    for (int i = 0; i < 20; ++i) {
        docs.push_back(std::make_unique<pugi::xml_document>());
        const std::string xml = "<coin x=\"" + std::to_string(20 + 22 * i) + "\" y=\"" + std::to_string(100 + 10 * i) +
                                "\" type=\"" + types[i % 5] + "\" vec=\"left|top\"/>";
        docs.back()->load_string(xml.c_str());
        coins.push_back(std::make_shared<Coin>(docs.back()->first_child()));
    }
    std::vector<ClearPointPtr> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(std::make_shared<ClearPoint>());
        points.back()->x = 100.f + 140 * i;
        points.back()->y = 60;
    }
    for (auto _ : state) {
        for (auto& f : frogs) f->process();
        for (auto& f : frogs) {
            const eng::Point p = f->getPosition();
            for (auto& c : coins) {
                if (c->hasGot) continue;
                c->process();
                benchmark::DoNotOptimize(c->checkHit(nullptr, p.x + 24, p.y + 16));
            }
            for (auto& cp : points)
                if (!cp->hasGot) benchmark::DoNotOptimize(cp->checkHit(nullptr, p.x, p.y));
        }
        CallBack::doFunction();
    }
    for (auto& c : coins) c->destroy();
    for (auto& cp : points) cp->destroy();
    for (auto& f : frogs) f->destroy(world);
    CallBack::clear();
}
BENCHMARK(BM_FrogsAndCoinsOfAFrame);

}  // namespace

BENCHMARK_MAIN();
