#pragma once
// A stage world of the game's gravity with the gimmick registry, the drag
// service, the per-frame lists and the contact lists empty and pointed at
// it, the stage textures and the sound table loaded, a seeded random source
// and the main clock running. Elements are written as XML text.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "catalog/EmbedSound.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "gimmick/GManager.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBall.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"
#include "util/KMouse.h"

class GimmickTest : public ::testing::Test {
public:
    static constexpr double STEP = 1.0 / 15;  // seconds of one physics step

    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        SoundManager::loadSound();
        Asset::currentScene.clear();
        Asset::loadAssets(SceneManager::SCENE_STAGE);
        Asset::manager->loadQueue([](double) {});
        eng::AssetSet::finishAll();
        ASSERT_TRUE(Asset::getTexture("Rope")) << "no stage textures under " << eng::Resources::root();
    }

    void SetUp() override {
        Manager::Init(nullptr);
        world = std::make_unique<KSWorld>(0, Manager::GRAVITY);
        world->setContactListener(std::make_unique<KSContactListener>());
        KSContactListener::resetContactListener();
        CallBack::clear();
        GManager::init(*world);
        KMouse::init(*world);
        SoundManager::isSE = true;
        eng::Audio::clearPlayed();
        eng::Random::seed(1);
    }

    void TearDown() override {
        GManager::reset();
        CallBack::clear();
        KSContactListener::resetContactListener();
        world.reset();
    }

    // One element (the root of `xml`), kept alive by the fixture.
    pugi::xml_node element(const std::string& xml) {
        auto& doc = docs.emplace_back(std::make_unique<pugi::xml_document>());
        EXPECT_TRUE(doc->load_string(xml.c_str())) << xml;
        return doc->first_child();
    }
    // Hands every child of <stage>...</stage> to its add operation, in order.
    void read(const std::string& children) {
        const pugi::xml_node stage = element("<stage>" + children + "</stage>");
        for (const pugi::xml_node e : stage.children()) {
            const std::string name = e.name();
            if (name == "kinoko") GManager::addKinoko(e);
            else if (name == "gbox") GManager::addBox(e);
            else if (name == "ball") GManager::addBall(e);
            else if (name == "chainball") GManager::addChainBall(e);
            else if (name == "rope") GManager::addRope(e);
            else if (name == "attacker") GManager::addAttacker(e);
            else ADD_FAILURE() << "no add operation in this fixture for <" << name << ">";
        }
    }

    // A playing frame as far as gimmicks see it: the per-frame steps, one
    // physics step, and 1/30 s of the main clock.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            CallBack::doFunction();
            world->step(STEP, 10, 10);
            Manager::getJuggler(Manager::JUGGLER_MAIN)->advanceTime(1.0 / Manager::FPS);
        }
    }

    // A stand-in frog: a dynamic disc tagged as a frog.
    b2Body* frog(double x, double y, double radius = 24) {
        KSBall b;
        b.setSize(radius);
        b.setDefPosition(x, y);
        b.allowSleep(false);
        return b.build(*world, std::make_shared<UserData>(ID::FROG));
    }

    static unsigned plays(std::string_view member) {
        unsigned n = 0;
        const std::string file = eng::Resources::path(std::string(member));
        for (const eng::Audio::Playback& p : eng::Audio::played())
            if (eng::Audio::path(p.sound) == file) ++n;
        return n;
    }
    static unsigned mushroomPlays() {
        unsigned n = 0;
        for (auto m : {EmbedSound::Snd_kinoko1, EmbedSound::Snd_kinoko2, EmbedSound::Snd_kinoko3,
                       EmbedSound::Snd_kinoko4, EmbedSound::Snd_kinoko5})
            n += plays(m);
        return n;
    }

    static b2Vec2 px(const b2Body* b) { return b2Vec2(b->GetPosition().x * 100, b->GetPosition().y * 100); }
    int bodyCount() const { return world->engine().GetBodyCount(); }

    std::unique_ptr<KSWorld> world;
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
};
