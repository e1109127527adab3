// Wind and water areas on a real stage world with the contact dispatch of the
// game, stepped frame by frame as the game does.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <pugixml.hpp>

#include "app/Manager.h"
#include "app/SoundManager.h"
#include "effect/EffectManager.h"
#include "engine/audio/Audio.h"
#include "engine/display/Sprite.h"
#include "engine/physics/BuoyancyController.h"
#include "engine/physics/ConstantAccelController.h"
#include "gimmick/GManager.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "gimmick/Water.h"
#include "gimmick/Wind.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

// Lays wind and water areas from XML through the registry, puts tagged boxes in them and measures
// what the physics does. Contacts found in one world step decide which bodies an area's controller
// acts on in the next, so effects show a frame after a body enters. A test adds its areas, calls
// build to register their callbacks, then adds bodies and runs frames. Registry, callbacks,
// contact lists and sound log are static and are cleaned around each test.
class ForceAreas : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the boxes and the layer below.
    KSWorld world{0, 1.5};
    pugi::xml_document doc;
    eng::Sprite layer;

    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already set in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Audio::reset();
        SoundManager::loadSound();
    }
    void SetUp() override {
        Manager::Init(nullptr);
        // frame() advances this clock by hand, and the streaks' lifetime is measured on it.
        Manager::enableJuggler(Manager::JUGGLER_EFFECT);
        CallBack::clear();
        KSContactListener::resetContactListener();
        GManager::init(world);
        world.setContactListener(std::make_unique<KSContactListener>());
        SoundManager::isSE = true;
        eng::Audio::clearPlayed();
    }
    void TearDown() override {
        // The registry lets go of its areas while their bodies and controllers are still in the
        // world; clearing the world comes last.
        GManager::reset();
        CallBack::clear();
        KSContactListener::resetContactListener();
        world.clearWorld();
    }

    void add(const char* xml) {
        // This drops the nodes of the element before, so an area has to take all it needs from its
        // node during the add call.
        doc.reset();
        doc.load_string(xml);
        const pugi::xml_node e = doc.first_child();
        if (std::string(e.name()) == "wind") GManager::addWind(e);
        else GManager::addWater(e);
    }
    // Registers the areas' callbacks, as the stage build does.
    void build() { GManager::build(layer); }
    // One playing frame: the lists, then the step; `paused` skips all but
    // the non-stop list and the effect clock, as the frame loop does.
    void frame(bool paused = false) {
        CallBack::doNonStopFunction();
        // The effect clock gains 1/30 s a frame while the physics gains 1/15 s, so times in
        // seconds convert to frames differently for pictures and for bodies.
        Manager::getJuggler(Manager::JUGGLER_EFFECT)->advanceTime(1.0 / 30);
        if (paused) return;
        CallBack::doFunction();
        world.step(1.0 / 15, 10, 10);
    }
    // A tagged dynamic box (a frog or a crate), pixels.
    KSBox& body(unsigned kind, double x, double y, double half = 15, double density = 1) {
        // The vector holds pointers, so the box returned at the end stays where it is when later
        // calls make the vector grow.
        auto& b = boxes.emplace_back(std::make_unique<KSBox>());
        b->setSize(half, half);
        b->setDensity(density);
        // A body that comes to rest would otherwise fall asleep and drop out of the simulation.
        b->allowSleep(false);
        b->setDefPosition(x, y);
        b->build(world, std::make_shared<UserData>(kind));
        return *b;
    }
    // The key is searched in the whole path, not just the file name, so it has to be a word that
    // no folder name contains.
    static int played(const std::string& key) {
        int n = 0;
        for (const auto& p : eng::Audio::played())
            if (eng::Audio::path(p.sound).find(key) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::unique_ptr<KSBox>> boxes;
};

TEST_F(ForceAreas, TheWindExampleIsLaidAlongItsDirection) {
    add(R"(<wind baseBoxX="300" baseBoxY="400" width="50" length="200" rotate="-45" windPower="10"/>)");
    ASSERT_EQ(GManager::wind.size(), 1u);
    Wind& w = *GManager::wind[0];
    // The base is the middle of the area's near end, and the centre lies half the length further
    // along the direction: 100 px at -45 degrees is (70.71, -70.71), added to (300, 400).
    const b2Vec2 c = w.box.getPosition();
    EXPECT_NEAR(c.x, 370.71, 0.01);
    EXPECT_NEAR(c.y, 329.29, 0.01);
    // The box is turned 90 degrees back from the wind's own angle: -45 - 90 = -135.
    EXPECT_NEAR(w.box.getRotate(), -135, 1e-3);
    // The power is the length of the acceleration: 10 x cos 45 = 7.071 on each axis, upwards being
    // negative y.
    EXPECT_NEAR(w.controller->A.x, 7.071, 1e-3);
    EXPECT_NEAR(w.controller->A.y, -7.071, 1e-3);
    EXPECT_NEAR(w.effectTime, 0.6, 1e-12);
    EXPECT_TRUE(w.box.body->GetFixtureList()->IsSensor());
    EXPECT_EQ(w.box.body->GetType(), b2_staticBody);

    // The first streak at make, then one every fifth frame.
    EXPECT_EQ(w.effectSprite->numChildren(), 1);
    // Ten frames add two streaks to the first, and at 10 / 30 = 0.33 s none has yet run out.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(w.effectSprite->numChildren(), 3);
    // A streak lives its 0.6 s (18 frames), then leaves the picture.
    for (int i = 0; i < 30; ++i) frame();
    // With 18 frames of life and one streak every 5 frames, about four are alive at once. If none
    // were removed, the 40 frames would have left nine.
    EXPECT_LE(w.effectSprite->numChildren(), 5);
}

TEST_F(ForceAreas, TheWaterExampleFloatsFromJustUnderItsTop) {
    add(R"(<water left="300" top="400" right="600" bottom="480"/>)");
    ASSERT_EQ(GManager::water.size(), 1u);
    Water& w = *GManager::water[0];
    EXPECT_NEAR(w.water.getPosition().x, 450, 1e-3);
    EXPECT_NEAR(w.water.getPosition().y, 440, 1e-3);
    // The width field holds half the width, 150 px here.
    EXPECT_NEAR(w.water.width * 2, 300, 1e-3);
    // The surface lies 10 px below the top edge, and 100 px make a metre: 4.1 m, with the sign
    // turned.
    EXPECT_NEAR(w.controller->offset, -4.1, 1e-6);  // y = 410 px
    EXPECT_FLOAT_EQ(w.controller->density, 2);
    EXPECT_FLOAT_EQ(w.controller->linearDrag, 7);
    EXPECT_FLOAT_EQ(w.controller->angularDrag, 1);
    EXPECT_TRUE(w.controller->useDensity);
    EXPECT_EQ(w.water.body->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(w.quad->alpha, 0.4f);
    EXPECT_EQ(w.quad->color(), Water::WATER_COLOR);
}

TEST_F(ForceAreas, WindGivesEveryMassTheSameGainAndOnlyFrogsHearIt) {
    add(R"(<wind baseBoxX="240" baseBoxY="700" width="400" length="600" rotate="-90" windPower="3"/>)");
    build();
    KSBox& frog = body(ID::FROG, 150, 500, 15, 1);
    KSBox& crate = body(ID::BOX, 330, 500, 15, 5);
    frame();  // contacts begin in this step; the push starts with the next
    frame();
    // Both speeds are read once the push has begun, so the difference to the next frame covers one
    // whole step of wind and gravity.
    const double v0f = frog.body->GetLinearVelocity().y, v0c = crate.body->GetLinearVelocity().y;
    frame();
    const double gainFrog = frog.body->GetLinearVelocity().y - v0f;
    const double gainCrate = crate.body->GetLinearVelocity().y - v0c;
    // Up the screen by 3 m/s^2 against gravity's 1.5, per step of 1/15 s.
    EXPECT_NEAR(gainFrog, (-3 + 1.5) / 15, 1e-4);
    // The crate has five times the frog's density at the same size. An equal gain shows that the
    // wind sets an acceleration, not a force.
    EXPECT_NEAR(gainCrate, gainFrog, 1e-5);
    EXPECT_EQ(played("wind"), 1);
}

TEST_F(ForceAreas, ABodyUnderWindKeepsOnlyTheWindInWaterButSplashes) {
    // The wind column reaches from y = 790 up to 90 and covers the whole pool, so the crate is
    // under wind before, during and after its time in the water.
    add(R"(<wind baseBoxX="240" baseBoxY="790" width="300" length="700" rotate="-90" windPower="3"/>)");
    add(R"(<water left="100" top="300" right="380" bottom="420"/>)");
    build();
    auto drops = std::make_shared<eng::Sprite>();
    EffectManager::setMainLayer(drops);
    KSBox& crate = body(ID::BOX, 240, 600);
    Wind& wind = *GManager::wind[0];
    Water& water = *GManager::water[0];
    bool inWater = false, leftWater = false;
    // The net pull is 1.5 m/s^2 upwards, so the 3.3 m from 600 to 270 take about 2.1 s, some 32
    // steps; 200 is only a stop for a crate that never arrives.
    for (int i = 0; i < 200 && !leftWater; ++i) {
        frame();
        const double y = crate.getPosition().y;
        if (y < 400) inWater = true;
        // At 270 the crate's lower edge is near 285, clear of the pool's top at 300.
        if (inWater && y < 270) leftWater = true;
        // Checked in every frame, since a moment in the water's controller would add lift and drag
        // to the wind.
        EXPECT_FALSE(water.controller->hasBody(crate.body));
    }
    ASSERT_TRUE(leftWater);  // the wind carried it up through the pool and out
    EXPECT_TRUE(wind.controller->hasBody(crate.body));
    EXPECT_EQ(played("water"), 2);  // in and out
    EXPECT_GT(drops->numChildren(), 0);
    // The main layer is shared by all tests, so later splashes must not be drawn into this one.
    EffectManager::setMainLayer(nullptr);
}

TEST_F(ForceAreas, ACrateFloatsHalfUnder) {
    add(R"(<water left="0" top="400" right="480" bottom="800"/>)");
    build();
    KSBox& crate = body(ID::BOX, 240, 380, 20, 1);  // density 1 in a fluid of 2
    // 400 steps are about 27 s, time enough for the water's drag to damp the bobbing.
    for (int i = 0; i < 400; ++i) frame();
    // Surface at 410: the crate's centre settles on it.
    EXPECT_NEAR(crate.getPosition().y, 410, 2);
    EXPECT_NEAR(crate.body->GetLinearVelocity().Length(), 0, 0.02);
}

TEST_F(ForceAreas, WhilePausedNothingGainsSpeedAndStreaksGoOn) {
    add(R"(<wind baseBoxX="240" baseBoxY="700" width="400" length="600" rotate="-90" windPower="3"/>)");
    build();
    KSBox& frog = body(ID::FROG, 240, 500);
    for (int i = 0; i < 5; ++i) frame();
    const b2Vec2 v = frog.body->GetLinearVelocity();
    Wind& w = *GManager::wind[0];
    const int streaks = w.effectSprite->numChildren();
    // The newest streak so far. The oldest is 15 frames old after the pause, under its 18, so none
    // leaves and this index still means the same streak.
    const float firstY = w.effectSprite->getChildAt(streaks - 1)->y;
    for (int i = 0; i < 10; ++i) frame(true);
    // Exact equality is right here: without a step nothing writes the velocity.
    EXPECT_EQ(frog.body->GetLinearVelocity().y, v.y);
    EXPECT_GT(w.effectSprite->numChildren(), streaks);
    // This y is in the picture's own space, where it grows along the streak's path although the
    // wind blows up the screen.
    EXPECT_GT(w.effectSprite->getChildAt(streaks - 1)->y, firstY);
}

TEST_F(ForceAreas, RetriesKeepTheControllerCountAndReleaseBodies) {
    // Does what a retry of the stage does, in the same order as the tear-down, then lays the same
    // two areas again. The frog at (240, 650) starts inside both.
    auto retry = [&] {
        GManager::reset();
        CallBack::clear();
        KSContactListener::resetContactListener();
        world.clearWorld();
        world.setContactListener(std::make_unique<KSContactListener>());
        boxes.clear();
        add(R"(<wind baseBoxX="240" baseBoxY="700" width="400" length="600" rotate="-90" windPower="3"/>)");
        add(R"(<water left="0" top="600" right="480" bottom="800"/>)");
        build();
        body(ID::FROG, 240, 650);
        for (int i = 0; i < 3; ++i) frame();
    };
    retry();
    const std::size_t controllers = world.controllers().size();
    EXPECT_EQ(controllers, 2u);
    EXPECT_EQ(GManager::wind[0]->controller->bodies().size(), 1u);
    for (int i = 0; i < 5; ++i) retry();
    EXPECT_EQ(world.controllers().size(), controllers);
    // Fetched before the reset, because the list it is reached through is emptied there.
    auto wind = GManager::wind[0]->controller;
    GManager::reset();
    EXPECT_TRUE(wind->bodies().empty());
    EXPECT_TRUE(world.controllers().empty());
}

TEST_F(ForceAreas, AreasThatCannotWorkAreRefused) {
    // One reason for refusal in each row: no power, negative power, no width, and a pool whose
    // left and right edges coincide.
    add(R"(<wind baseBoxX="240" baseBoxY="700" width="400" length="600" rotate="-90" windPower="0"/>)");
    add(R"(<wind baseBoxX="240" baseBoxY="700" width="400" length="600" rotate="-90" windPower="-2"/>)");
    add(R"(<wind baseBoxX="240" baseBoxY="700" length="600" windPower="2"/>)");
    add(R"(<water left="300" top="400" right="300" bottom="480"/>)");
    EXPECT_TRUE(GManager::wind.empty());
    EXPECT_TRUE(GManager::water.empty());
    EXPECT_TRUE(world.controllers().empty());
}

}  // namespace
