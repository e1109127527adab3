#pragma once
// A stage world with the game's contact dispatch and the stage textures,
// stepped frame by frame as the game does (per-frame list, then one step of
// 1/15 s), for the springs and hazards.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/display/Sprite.h"
#include "gimmick/GManager.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBall.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

class HazardStage : public ::testing::Test {
protected:
    KSWorld world{0, 1.5};
    pugi::xml_document doc;
    eng::Sprite layer;
    std::vector<std::unique_ptr<KSBall>> frogs;

    static void SetUpTestSuite() {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        Asset::loadAssets("Stage");
        Asset::manager->loadQueue(nullptr);
        eng::AssetSet::finishAll();
    }
    static void TearDownTestSuite() {
        if (Asset::manager) Asset::manager->purge();
        Asset::manager.reset();
        Asset::currentScene.clear();
    }
    void SetUp() override {
        Manager::Init(nullptr);
        Manager::stopWorld = false;
        CallBack::clear();
        KSContactListener::resetContactListener();
        GManager::init(world);
        world.setContactListener(std::make_unique<KSContactListener>());
    }
    void TearDown() override {
        GManager::reset();
        CallBack::clear();
        KSContactListener::resetContactListener();
        world.clearWorld();
        Manager::stopWorld = false;
    }

    pugi::xml_node element(const char* xml) {
        doc.reset();
        doc.load_string(xml);
        return doc.first_child();
    }
    // One playing frame; the main clock runs at 30 frames a second.
    void frame() {
        CallBack::doFunction();
        world.step(1.0 / 15, 10, 10);
        Manager::getJuggler(Manager::JUGGLER_MAIN)->advanceTime(1.0 / 30);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A frog-tagged ball that floats (no gravity), pixels.
    KSBall& frog(double x, double y, double radius = 15) {
        auto& f = frogs.emplace_back(std::make_unique<KSBall>());
        f->setSize(radius);
        f->allowSleep(false);
        f->setDefPosition(x, y);
        b2Body* body = f->build(world, std::make_shared<UserData>(ID::FROG));
        body->SetGravityScale(0);
        return *f;
    }
    static bool shocked(const KSBall& f) { return f.getUserData()->getBool("shock"); }
};
