#pragma once
// A scene object on a fake clock: frames of 1/30 s that fire the timers, load
// queued assets, advance the global clock and run the scene's frame handler,
// in the host's order. The stage in play is a recorder, the screens are the
// stand-ins that show their names, and every screen made is counted.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/anim/Timer.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/display/Event.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "scene/NamedScreen.h"
#include "scene/Scene.h"
#include "util/CallBack.h"

// What the scene asked of its stage objects, in order.
struct StageLog {
    std::vector<std::string> calls;
    std::size_t contactCallbacksAtDestroy = 0;
    double madeAt = -1;  // fake-clock time of the last make
};

class RecordingStage : public SceneStage {
public:
    RecordingStage(StageLog& log, KSWorld& stageWorld, KSWorld& previewWorld, const double& now)
        : log_(log), stage_(stageWorld), preview_(previewWorld), now_(now) {}
    void make(eng::Sprite& frogLayer, eng::Sprite&, eng::Sprite&, eng::Sprite&, eng::Sprite&, KSWorld&,
              KSWorld*) override {
        log_.calls.push_back("make");
        log_.madeAt = now_;
        frogLayer.addChild(std::make_shared<eng::Sprite>());
    }
    void reMake(eng::Sprite&, eng::Sprite&, eng::Sprite&, eng::Sprite&) override { log_.calls.push_back("reMake"); }
    void destroy() override {
        log_.calls.push_back("destroy");
        log_.contactCallbacksAtDestroy =
            KSContactListener::BeginContactList.size() + KSContactListener::EndContactList.size() +
            KSContactListener::PreSolveContactList.size() + KSContactListener::PostSolveContactList.size();
    }
    void clearWorld(KSWorld& w) override {
        log_.calls.push_back(&w == &stage_ ? "clearStageWorld" : &w == &preview_ ? "clearPreviewWorld" : "clear?");
    }
    std::vector<eng::Point> setStartCameraPosition() override { return {eng::Point(100, 200)}; }
    eng::Point frogPosition(unsigned) const override { return eng::Point(50, 700); }

private:
    StageLog& log_;
    KSWorld& stage_;
    KSWorld& preview_;
    const double& now_;
};

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 30;

    void SetUp() override {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        Manager::Init(nullptr);
        Asset::destroy();
        Asset::currentScene = SceneManager::NONE;
        Asset::loadLoading(nullptr);
        Asset::loadGlobalAssets(nullptr);
        eng::AssetSet::finishAll();
        CallBack::clear();
        KSContactListener::resetContactListener();
        now_ = eng::Timer::now();
        scene = std::make_shared<Scene>(
            [this](const std::string& name) {
                ++made[name];
                auto s = std::make_shared<NamedScreen>(name);
                screens.push_back(s);
                return s;
            },
            [this](unsigned, KSWorld&) { return std::make_unique<RecordingStage>(log, stageWorld, previewWorld, now_); });
        scene->fakeWorld = &previewWorld;
    }

    void TearDown() override {
        scene->destroy();
        scene.reset();
        Manager::Init(nullptr);
        CallBack::clear();
        KSContactListener::resetContactListener();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now_ += FRAME;
            eng::Timer::advanceAll(now_);
            eng::AssetSet::pumpAll(0.008);
            Manager::globalJuggler().advanceTime(FRAME);
            if (scene && scene->isLoopRegistered()) scene->dispatchEventWith(eng::EventType::ENTER_FRAME);
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 30))); }

    // Runs frames until `done` holds (at most `limit` seconds); false if it never does.
    template <class F>
    bool until(F done, double limit = 10) {
        for (int i = 0; i < limit * 30; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // A stage made and played up to the end of its Start sign.
    void playStage(unsigned n = 3) {
        scene->make(SceneManager::SCENE_STAGE, n, &stageWorld);
        ASSERT_TRUE(until([&] { return !scene->isPause; }));
    }

    static void addContactCallbacks() {
        auto never = [](b2Body*, b2Body*) { return false; };
        KSContactListener::addBeginContactListener(never);
        KSContactListener::addPostSolveContactListener(never);
        KSContactListener::addEndContactListener(never);
    }

    KSWorld stageWorld{0, Manager::GRAVITY};
    KSWorld previewWorld{0, Manager::GRAVITY};
    StageLog log;
    std::map<std::string, int> made;
    std::vector<std::weak_ptr<SceneScreen>> screens;
    std::shared_ptr<Scene> scene;
    double now_ = 0;  // fake-clock time
};
