// The cost of hanging chains in a stage frame: a stage world holding ten
// chains read from stage elements (five ropes of 15 links, five chain balls
// of 10 links and a ball, two of each pickable), a floor and three crates,
// kicked into swinging. A game frame is the gimmicks' per-frame steps (their
// pictures follow their links) plus one KSWorld step of 1/15 s with 10 and 10
// iterations; the bare run steps the same world's Box2D world directly and
// runs no gimmick step. Each iteration times 150 frames (10 s of play) of a
// freshly built world; items per second are frames per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Manager.h"
#include "engine/display/Sprite.h"
#include "gimmick/Bit.h"
#include "gimmick/GManager.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"
#include "util/KMouse.h"

namespace {

constexpr double kStep = 1.0 / 15;
constexpr int kFrames = 150;

const char* kStage = R"(<stage>
  <rope x="40" y="40" length="300" pickable="true"/>
  <rope x="130" y="40" length="300"/>
  <rope x="220" y="40" length="300"/>
  <rope x="310" y="40" length="300" pickable="true"/>
  <rope x="400" y="40" length="300"/>
  <chainball startX="80" startY="400" endX="80" endY="600" radius="24" pickable="true"/>
  <chainball startX="170" startY="400" endX="170" endY="600" radius="24"/>
  <chainball startX="260" startY="400" endX="320" endY="590" radius="24"/>
  <chainball startX="350" startY="400" endX="350" endY="600" radius="24" pickable="true"/>
  <chainball startX="440" startY="400" endX="440" endY="600" radius="24"/>
  <gbox left="60" top="700" right="120" bottom="740"/>
  <gbox left="200" top="700" right="260" bottom="740"/>
  <gbox left="340" top="700" right="400" bottom="740"/>
</stage>)";

// One stage as the game builds it.
struct Stage {
    Stage() : world(0, Manager::GRAVITY) {
        KSContactListener::resetContactListener();
        CallBack::clear();
        world.setContactListener(std::make_unique<KSContactListener>());
        GManager::init(world);
        KMouse::init(world);
        doc.load_string(kStage);
        for (const pugi::xml_node e : doc.first_child().children()) {
            const std::string name = e.name();
            if (name == "rope") GManager::addRope(e);
            else if (name == "chainball") GManager::addChainBall(e);
            else if (name == "gbox") GManager::addBox(e);
        }
        GManager::build(layer);
        KSBox::makeBox(world, true, 240, 780, 240, 20, Bit::CATEGORY_WALL, Bit::MASK_WALL);
        // Set every chain swinging, the same way each time.
        for (std::size_t i = 0; i < GManager::rope.size(); ++i) kick(GManager::rope[i]->chain.last(), i);
        for (std::size_t i = 0; i < GManager::chainBall.size(); ++i) kick(GManager::chainBall[i]->ball.body, i);
    }
    ~Stage() {
        GManager::reset();
        CallBack::clear();
        KSContactListener::resetContactListener();
    }
    static void kick(b2Body* b, std::size_t i) {
        const float s = (i % 2 ? -1.0f : 1.0f) * 0.04f;
        b->ApplyLinearImpulse(b2Vec2(s, 0), b->GetWorldCenter(), true);
    }
    void gameFrame() {
        CallBack::doFunction();
        world.step(kStep, 10, 10);
    }
    void bareStep() { world.engine().Step(static_cast<float>(kStep), 10, 10); }
    b2Vec2 probe() const { return GManager::chainBall[0]->ball.body->GetPosition(); }

    KSWorld world;
    pugi::xml_document doc;
    eng::Sprite layer;
};

template <bool game>
void run(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            if constexpr (game)
                stage.gameFrame();
            else
                stage.bareStep();
        }
        const auto stop = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stage.probe());
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    Stage stage;
    state.counters["bodies"] = stage.world.engine().GetBodyCount() - 1;
    state.counters["joints"] = stage.world.engine().GetJointCount();
}

void BM_BareBox2DStep(benchmark::State& state) { run<false>(state); }
void BM_GameFrameWithChains(benchmark::State& state) { run<true>(state); }

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

#define CHAIN_BENCHMARK(fn) \
    BENCHMARK(fn)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0)->ComputeStatistics("min", fastest)
CHAIN_BENCHMARK(BM_BareBox2DStep);
CHAIN_BENCHMARK(BM_GameFrameWithChains);

int main(int argc, char** argv) {
    Manager::Init(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
