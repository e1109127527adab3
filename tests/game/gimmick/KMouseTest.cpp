// The drag service: its states, the sound of a grab and a release, a drag
// that really pulls, and a registry that survives bodies the world let go.

#include "GimmickFixture.h"

#include "engine/display/Sprite.h"
#include "physics/KSBox.h"

namespace {

using KMouseTest = GimmickTest;

// Counts over the whole test, since the fixture's SetUp clears the playback record before each
// one.
unsigned mousePlays() { return GimmickTest::plays(EmbedSound::Snd_mouse); }

// Walks one drag service through a fixed sequence. Each row starts from the state the row before
// it left, so rows can't be reordered or dropped without recomputing the ones after.
TEST_F(KMouseTest, StateTable) {
    read(R"(<gbox left="100" top="100" right="160" bottom="160" pickable="true"/>
            <gbox left="300" top="100" right="360" bottom="160" pickable="true"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    b2Body* first = GManager::box[0]->getBody();

    enum Op { Down, Loop, Up, Reset };
    struct Step {
        const char* what;
        Op op;
        double x, y;
        bool result;
        // A running total, not a count per row: grab 1, release 2, second grab 3, and the reset
        // leaves it at 3.
        unsigned sounds;  // "mouse" plays so far
        bool dragging;
    };
    const Step steps[] = {
        {"a move while idle", Loop, 130, 130, false, 0, false},
        {"a release while idle is silent", Up, 130, 130, false, 0, false},
        {"a grab beside every body", Down, 250, 130, false, 0, false},
        {"a grab on the first crate", Down, 130, 130, true, 1, true},
        {"a second grab while dragging", Down, 330, 130, false, 1, true},
        {"a move", Loop, 200, 140, true, 1, true},
        {"the release", Up, 0, 0, true, 2, false},
        {"a grab on the second crate", Down, 330, 130, true, 3, true},
        {"a reset while dragging is silent", Reset, 0, 0, false, 3, false},
        {"the registry is empty after it", Down, 330, 130, false, 3, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Reset returns nothing, so its row expects this initial false.
        bool result = false;
        switch (s.op) {
            case Down: result = KMouse::onMouseDown(s.x, s.y); break;
            case Loop: result = KMouse::onMouseLoop(s.x, s.y); break;
            case Up: result = KMouse::onMouseUp(s.x, s.y); break;
            case Reset: KMouse::reset(); break;
        }
        EXPECT_EQ(result, s.result);
        EXPECT_EQ(mousePlays(), s.sounds);
        EXPECT_EQ(KMouse::isDragging(), s.dragging);
        // The joint must exist exactly while a drag is on; the checks below dereference it only in
        // rows that expect one.
        EXPECT_EQ(KMouse::getJoint() != nullptr, s.dragging);
        if (std::string(s.what) == "a grab on the first crate") {
            EXPECT_EQ(KMouse::getJoint()->GetBodyB(), first);
            // The pick point is in metres at 100 px each, so the press at 130 px gives 1.3.
            EXPECT_NEAR(KMouse::pickPoint.x, 1.3f, 1e-5f);
            EXPECT_NEAR(KMouse::pickPoint.y, 1.3f, 1e-5f);
            EXPECT_FLOAT_EQ(KMouse::getJoint()->GetMaxForce(), 5.0f);
        }
        // The refused press lay on the second crate, yet the joint must still hold the first.
        if (std::string(s.what) == "a second grab while dragging") {
            EXPECT_EQ(KMouse::getJoint()->GetBodyB(), first);
        }
        // An idle move returns false and has no joint to read, so only the move to (200, 140) px
        // gets here, giving a target of (2.0, 1.4) m.
        if (s.op == Loop && s.result) {
            EXPECT_FLOAT_EQ(KMouse::getJoint()->GetTarget().x, 2.0f);
            EXPECT_FLOAT_EQ(KMouse::getJoint()->GetTarget().y, 1.4f);
        }
    }
    // Asks the physics engine itself, so a joint that the service had merely forgotten would show
    // up here.
    EXPECT_EQ(world->engine().GetJointCount(), 0);
}

TEST_F(KMouseTest, ADraggedCrateReachesATargetAHundredPixelsAway) {
    // A 60 x 60 crate (0.36 kg) resting on a floor, grabbed at its centre and
    // pulled 100 px right, then 100 px up: well within the 5 N of the drag.
    KSBox::makeBox(*world, true, 240, 420, 240, 20, 2, 0xFFFD);
    read(R"(<gbox left="100" top="340" right="160" bottom="400" pickable="true"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    b2Body* crate = GManager::box[0]->getBody();
    frame(20);  // settle (and fall asleep)
    ASSERT_TRUE(KMouse::onMouseDown(130, 370));
    // Measured after settling, so both targets are relative to where the crate really rests.
    const b2Vec2 start = px(crate);
    // Both targets are offsets from the start, not from each other: first right, then straight up
    // from there, as y grows downwards.
    for (const b2Vec2 target : {b2Vec2(start.x + 100, start.y), b2Vec2(start.x + 100, start.y - 100)}) {
        SCOPED_TRACE(target.x);
        ASSERT_TRUE(KMouse::onMouseLoop(target.x, target.y));
        int steps = 0;
        // Gives up after 36 steps of 1/15 s, which is 2.4 s of physics. The target is set once
        // before the loop and the joint keeps pulling towards it.
        while (steps < 36 && (px(crate) - target).Length() > 3) {
            frame();
            ++steps;
        }
        EXPECT_LE((px(crate) - target).Length(), 3) << "after " << steps << " steps";
        // The pick point is where the grabbed point of the body is now.
        ASSERT_TRUE(KMouse::onMouseLoop(target.x, target.y));
        // Grabbed at its centre, the crate should have its pick point and its position coincide,
        // within 4 px.
        EXPECT_NEAR(KMouse::pickPoint.x * 100, px(crate).x, 4);
        EXPECT_NEAR(KMouse::pickPoint.y * 100, px(crate).y, 4);
    }
    EXPECT_TRUE(KMouse::onMouseUp(0, 0));
}

TEST_F(KMouseTest, BodiesTheWorldLetGoAreNeverGrabbed) {
    read(R"(<gbox left="100" top="100" right="160" bottom="160" pickable="true"/>
            <ball x="300" y="130" radius="30" pickable="true"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    // Destroyed through the world without telling the drag service, so the lookup by key and the
    // press must both cope with a body that is gone.
    world->destroyBody(GManager::box[0]->getBody());
    EXPECT_EQ(KMouse::pickBody("box0"), nullptr);
    EXPECT_FALSE(KMouse::onMouseDown(130, 130));

    // A drag whose body goes ends at the release all the same.
    ASSERT_TRUE(KMouse::onMouseDown(300, 130));
    // Box2D destroys a body's joints along with it. The next move therefore fails, but the drag
    // state lasts until the release, which still returns true.
    world->destroyBody(GManager::ball[0]->getBody());
    EXPECT_FALSE(KMouse::onMouseLoop(310, 130));
    EXPECT_TRUE(KMouse::isDragging());
    EXPECT_TRUE(KMouse::onMouseUp(0, 0));
    EXPECT_FALSE(KMouse::isDragging());
}

TEST_F(KMouseTest, OnlyBodiesOfTheDragWorldAreRegistered) {
    KSWorld other(0, 1.5);
    // Sits in a different world from the one given to KMouse::init, so registering it must leave
    // no key behind.
    b2Body* stranger = KSBox::makeBox(other, false, 100, 100, 20, 20);
    KMouse::addPickBody("box0", stranger);
    EXPECT_TRUE(KMouse::pickKeys().empty());
    // The same key again replaces the body.
    b2Body* a = KSBox::makeBox(*world, false, 100, 100, 20, 20);
    b2Body* b = KSBox::makeBox(*world, false, 300, 100, 20, 20);
    KMouse::addPickBody("box0", a);
    KMouse::addPickBody("box0", b);
    EXPECT_EQ(KMouse::pickKeys(), std::vector<std::string>{"box0"});
    // The first body still exists at this spot but lost its key to the second, so only the press
    // at 300 grabs.
    EXPECT_FALSE(KMouse::onMouseDown(100, 100));
    EXPECT_TRUE(KMouse::onMouseDown(300, 100));
}

}  // namespace
