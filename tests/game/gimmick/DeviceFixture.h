#pragma once
// A stage world with gravity (0, 1.5), the stage's textures and the sound
// table loaded, clean per-frame lists, touches allowed, and a display stage
// with a frog layer on which taps are made. `frame` runs one frame of play as
// the frame loop does: the normal list, then one physics step of 1/15 s.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

class DeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        if (!Asset::getTexture("Pusher_normal")) {
            Asset::currentScene = SceneManager::NONE;
            if (!Asset::loadAssets(SceneManager::SCENE_STAGE)) {
                Asset::manager->loadQueue(nullptr);
                eng::AssetSet::finishAll();
            }
        }
        eng::Audio::reset();
        SoundManager::loadSound();
    }

    void SetUp() override {
        CallBack::clear();
        Manager::setEnableTouch(true);
        SoundManager::isSE = true;
        eng::Random::seed(1);
        eng::Audio::clearPlayed();
        world = std::make_unique<KSWorld>(0, Manager::GRAVITY);
        stage = std::make_shared<eng::Stage>(480, 800);
        layer = std::make_shared<eng::Sprite>();
        stage->addChild(layer);
        stage->addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) {
            for (const eng::Touch& t : static_cast<eng::TouchEvent&>(e).touches())
                if (t.phase == eng::TouchPhase::Began) ++stageTouches;
        });
    }

    void TearDown() override {
        CallBack::clear();
        Manager::setEnableTouch(false);
        stage.reset();
        layer.reset();
        world.reset();
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            CallBack::doFunction();
            world->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
        }
    }

    // A tap (down and up) at a stage point.
    void tap(float x, float y) {
        stage->processTouch(0, eng::TouchPhase::Began, x, y);
        stage->processTouch(0, eng::TouchPhase::Ended, x, y);
    }

    // One element from XML text (kept alive by the fixture).
    pugi::xml_node element(const std::string& xml) {
        docs.push_back(std::make_unique<pugi::xml_document>());
        EXPECT_TRUE(docs.back()->load_string(xml.c_str())) << xml;
        return docs.back()->first_child();
    }

    // The sound keys of the catalog files played since the last clear.
    static std::vector<std::string> played() {
        std::vector<std::string> keys;
        for (const eng::Audio::Playback& p : eng::Audio::played()) {
            const std::string path = eng::Audio::path(p.sound);
            const auto slash = path.find_last_of('/');
            std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
            keys.push_back(name.substr(0, name.find('.')));
        }
        return keys;
    }

    static int bodyCount(const KSWorld& w) { return w.engine().GetBodyCount(); }

    std::unique_ptr<KSWorld> world;
    std::shared_ptr<eng::Stage> stage;
    std::shared_ptr<eng::Sprite> layer;
    int stageTouches = 0;
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
};
