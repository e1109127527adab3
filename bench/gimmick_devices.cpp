// The cost of the tap blocks and turning devices in a stage frame: three push
// blocks, three wallers, a gear, a ring hole with a ring of balls inside and a
// rotating plank (29 bodies and the ground) in a stage world, timed per frame as the frame
// loop runs it (their per-frame steps, then one physics step of 1/15 s), per
// physics step alone, per frame of their steps alone, and per build of the set.

#include <benchmark/benchmark.h>

#include <memory>

#include <pugixml.hpp>

#include "app/Manager.h"
#include "gimmick/GManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

const char* const kStage = R"(<stage>
  <push speed="1.5" x="70" y="640" width="60" height="100" movepos="0" rotate="0" type="0"/>
  <push speed="1.5" x="180" y="640" width="60" height="100" movepos="1" rotate="0" type="1"/>
  <push speed="1.5" x="260" y="700" width="40" height="80" movepos="0" rotate="90" type="0"/>
  <waller left="340" top="560" right="460" bottom="640" vec="left"/>
  <waller left="340" top="680" right="460" bottom="760" vec=""/>
  <waller left="20" top="20" right="140" bottom="100" vec="bottom"/>
  <gear x="90" y="230" radius="20" barWidth="16" barLength="140" barCount="4"/>
  <ringhole x="300" y="300" rotate="0" barCount="7"/>
  <ringball x="300" y="300" radius="80" childradius="20" rotate="0" direction="right"/>
  <rotatebar centerX="110" centerY="440" width="180" height="20" rotate="20"/>
</stage>)";

struct Devices {
    std::unique_ptr<KSWorld> world = std::make_unique<KSWorld>(0, Manager::GRAVITY);
    pugi::xml_document doc;

    Devices() {
        CallBack::clear();
        GManager::reset();
        GManager::init(*world);
        doc.load_string(kStage);
        for (pugi::xml_node e : doc.child("stage").children()) {
            const std::string name = e.name();
            if (name == "push") GManager::addPusher(e);
            else if (name == "waller") GManager::addWaller(e);
            else if (name == "gear") GManager::addGear(e);
            else if (name == "ringhole") GManager::addRinghole(e);
            else if (name == "ringball") GManager::addRingBall(e);
            else if (name == "rotatebar") GManager::addRotateBar(e);
        }
    }
    ~Devices() {
        GManager::reset();
        CallBack::clear();
    }
    void step() { world->step(Manager::stepTime, Manager::iteration, Manager::posIteration); }
};

void BM_Frame(benchmark::State& state) {
    Devices d;
    for (auto _ : state) {
        CallBack::doFunction();
        d.step();
    }
    state.counters["bodies"] = d.world->engine().GetBodyCount();
}
BENCHMARK(BM_Frame);

void BM_PhysicsStepOnly(benchmark::State& state) {
    Devices d;
    for (auto _ : state) d.step();
}
BENCHMARK(BM_PhysicsStepOnly);

void BM_DeviceStepsOnly(benchmark::State& state) {
    Devices d;
    for (int i = 0; i < 30; ++i) {
        CallBack::doFunction();
        d.step();
    }
    for (auto _ : state) CallBack::doFunction();
}
BENCHMARK(BM_DeviceStepsOnly);

void BM_Build(benchmark::State& state) {
    for (auto _ : state) {
        Devices d;
        benchmark::DoNotOptimize(d.world->engine().GetBodyCount());
    }
}
BENCHMARK(BM_Build);

}  // namespace

BENCHMARK_MAIN();
