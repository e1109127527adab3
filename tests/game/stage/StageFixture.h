#pragma once
// The bench of the stage tests: every texture set a stage uses, the central
// state made afresh, a stage world handed to the gimmick registry, the
// per-frame and contact lists emptied, and a seeded random source.

#include <gtest/gtest.h>

#include <memory>

#include "app/Manager.h"
#include "app/StageView.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "gimmick/GManager.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"
#include "util/KMouse.h"

class StageFixture : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        StageView::loadAssets();
    }

    void SetUp() override {
        Manager::Init(nullptr);
        eng::Random::seed(7);
        CallBack::clear();
        KSContactListener::resetContactListener();
        world = std::make_unique<KSWorld>(0, Manager::GRAVITY, Manager::stepTime, Manager::iteration,
                                          Manager::posIteration);
        GManager::init(*world);
        KMouse::init(*world);
        GManager::reset();
    }

    void TearDown() override {
        GManager::reset();
        KSContactListener::resetContactListener();
        CallBack::clear();
        world->clearWorld();
    }

    // Bodies in the world besides the ground body.
    int bodies() const { return world->engine().GetBodyCount() - 1; }

    std::unique_ptr<KSWorld> world;
};
