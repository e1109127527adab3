#pragma once
// The stage objects' test bench: the start-up texture sets and the stage
// scene set loaded once, the central state's clocks made afresh, the coin and
// clear-point pictures taken, a stage world with the frog's resting callback
// (a frog that begins a contact is "Touching"), and a frame helper that runs
// the frog's step and one physics step of 1/15 s the way the frame loop does.

#include <gtest/gtest.h>

#include <memory>
#include <deque>
#include <vector>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "chara/ClearPoint.h"
#include "chara/Coin.h"
#include "chara/FrogBase.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

class CharaTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        Asset::destroy();
        Asset::currentScene = SceneManager::NONE;
        Asset::loadLoading(nullptr);
        eng::AssetSet::finishAll();
        Asset::loadGlobalAssets(nullptr);
        Asset::loadEffect(nullptr);
        Asset::loadSkinAssets(nullptr);
        eng::AssetSet::finishAll();
        if (!Asset::loadAssets("Stage")) {
            Asset::manager->loadQueue(nullptr);
            eng::AssetSet::finishAll();
        }
    }

    void SetUp() override {
        Manager::Init(nullptr);
        Manager::stopWorld = Manager::stopProcess = false;
        Manager::powerLength = 0;
        Manager::shotRad = 0;
        Coin::Init();
        ClearPoint::Init();
        CallBack::clear();
        EffectManager::clear();
        KSContactListener::resetContactListener();
        KSContactListener::addBeginContactListener([](b2Body* a, b2Body* b) {
            for (b2Body* body : {a, b})
                if (UserData* tag = UserData::of(body); tag && tag->id == ID::FROG)
                    tag->set(FrogBase::VALUE_Touching, true);
            return false;
        });
        world.setContactListener(std::make_unique<KSContactListener>());
        layer = std::make_shared<eng::Sprite>();
    }

    void TearDown() override {
        for (auto& f : frogs) f->destroy(world);
        frogs.clear();
        world.clearWorld();
        KSContactListener::resetContactListener();
        CallBack::clear();
        EffectManager::clear();
        Manager::reset();
        Manager::stopWorld = Manager::stopProcess = false;
    }

    // A frog at (x, y) pixels in the frog layer, kept awake, like the stage makes it.
    FrogBase& addFrog(double x, double y) {
        auto frog = std::make_shared<FrogBase>();
        frog->init(world, "Normal", "Normal", x, y);
        frog->body.body->SetSleepingAllowed(false);
        frog->build();
        layer->addChild(frog);
        frog->effectLayer = layer.get();
        frogs.push_back(frog);
        return *frog;
    }

    // A static floor whose top edge is at `top` pixels.
    void addFloor(double top, double halfWidth = 2000) {
        floors.emplace_back();
        KSBox& f = floors.back();
        f.setBodyType(0);
        f.setSize(halfWidth, 20);
        f.setDefPosition(240, top + 20);
        f.build(world, std::make_shared<UserData>(ID::WALL));
    }

    // One playing frame: every frog's step, then the world step unless stopped,
    // then 1/30 s of the main and effect clocks.
    void frame() {
        for (auto& f : frogs) f->process();
        if (!Manager::stopWorld) world.step(1.0 / 15, 10, 10);
        advance(1.0 / 30);
    }
    static void advance(double seconds) {
        Manager::getJuggler(Manager::JUGGLER_MAIN)->advanceTime(seconds);
        Manager::getJuggler(Manager::JUGGLER_EFFECT)->advanceTime(seconds);
    }

    // Aims like the player: a pull of `pull` pixels at `degrees` above the
    // horizontal, to the right.
    static void aim(double pull, double degrees) {
        Manager::powerLength = pull;
        Manager::shotRad = -degrees * 3.14159265358979323846 / 180;
    }

    KSWorld world{0, Manager::GRAVITY};
    std::shared_ptr<eng::Sprite> layer;
    std::vector<FrogBasePtr> frogs;
    std::deque<KSBox> floors;
};
