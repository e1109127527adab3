// The frog on a real stage world: the shot's impulse, the speed cap, the end
// of flight, the coin push, the shock, pinning, the croak and the clear
// landing with its lotus platform.

#include <cmath>
#include <numbers>

#include "CharaFixture.h"
#include "app/SoundManager.h"
#include "physics/KSManager.h"
#include "scene/StageBase.h"

namespace {

// Drives frogs through three separate clocks: process() for the frog's own step, world.step() for
// physics, and advance() for tweens. A shot needs a fixed order: aim() fills Manager's shared pull
// and angle, setBulletStone(true) marks the flight, and the next process() fires. Tests that read
// an exact velocity call process() without a world step, so gravity and contacts cannot alter the
// result. Tests about resting, flying and landing use frame(), which runs all three clocks in the
// order of play. Screen axes apply throughout: y grows downwards, so a rising frog has a negative
// vertical velocity.
constexpr double kPi = std::numbers::pi;

// The pointer is borrowed from the frog. A clear landing, destroy() or clearing the world removes
// the body, so fetch it again rather than keeping it across one of those.
b2Body* mainBody(FrogBase& f) { return f.body.body.get(); }

// The frog is given a velocity, a spin and a touch mark first, so the checks show that the shot
// replaces the old motion instead of adding to it. With a pull of 0 the momentum must therefore
// come out as zero, not as the earlier (1.5, -2).
TEST_F(CharaTest, AShotGivesTheImpulseOfTheAimAndDiscardsEarlierMotion) {
    struct Case {
        double pull, degrees;
    };
    // An angle of 135 degrees shoots up and to the left. A pull of 34 gives exactly 0.1 N s, the
    // unit that the other pulls scale from.
    const Case cases[] = {{124, 45}, {124, 90}, {62, 60}, {34, 135}, {0, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pull " << c.pull << " at " << c.degrees);
        FrogBase& frog = addFrog(240, 400);
        b2Body* b = mainBody(frog);
        b->SetLinearVelocity(b2Vec2(1.5f, -2));
        b->SetAngularVelocity(3);
        frog.userData->set(FrogBase::VALUE_Touching, true);
        aim(c.pull, c.degrees);
        frog.setBulletStone(true);
        EXPECT_TRUE(frog.process());

        // For a pull of 124 this is 124 / 34 * 0.1 = 0.365. The angle is negated below because
        // upwards is negative y.
        const double j = c.pull / 34 * 0.1;  // N s
        // Only the main body's mass counts here: without a world step, the joint has not yet
        // shared the impulse with the bottom body.
        const b2Vec2 p = b->GetMass() * b->GetLinearVelocity();
        EXPECT_NEAR(p.x, j * std::cos(-c.degrees * kPi / 180), 1e-5);
        EXPECT_NEAR(p.y, j * std::sin(-c.degrees * kPi / 180), 1e-5);
        EXPECT_FLOAT_EQ(b->GetAngularVelocity(), 0);
        EXPECT_EQ(frog.status, FrogBase::STATUS_STONE);
        EXPECT_EQ(frog.getTexture(), Asset::getTextureSkin("Normal5"));
        EXPECT_TRUE(frog.isBulletStone());
        // The shot has just set the spin to zero, so a touch mark left over from the ground would
        // meet both landing conditions and end the flight at the very next step.
        EXPECT_FALSE(frog.userData->getBool(FrogBase::VALUE_Touching, true));
    }
    // The full pull is about 0.365 N s.
    EXPECT_NEAR(124.0 / 34 * Manager::impulseVal, 0.365, 0.001);
}

TEST_F(CharaTest, TheSpeedIsCappedAtFourMetresPerSecondAlongItsDirection) {
    FrogBase& frog = addFrog(240, 400);
    struct Case {
        b2Vec2 v;
        b2Vec2 expected;
    };
    // The first case has length 10, so it is scaled by 4 / 10 to (2.4, 3.2) and keeps its
    // direction. Speeds of 3 and exactly 4 stay as they are.
    const Case cases[] = {{{6, 8}, {2.4f, 3.2f}}, {{0, -9}, {0, -4}}, {{3, 0}, {3, 0}}, {{0, 4}, {0, 4}}};
    for (const Case& c : cases) {
        mainBody(frog)->SetLinearVelocity(c.v);
        frog.process();
        EXPECT_NEAR(mainBody(frog)->GetLinearVelocity().x, c.expected.x, 1e-5);
        EXPECT_NEAR(mainBody(frog)->GetLinearVelocity().y, c.expected.y, 1e-5);
    }
}

TEST_F(CharaTest, FlightEndsOnlyWhenTouchingAndTurningSlowerThanATenthRadianPerSecond) {
    struct Case {
        bool touching;
        float spin;  // rad/s
        bool ends;
    };
    const Case cases[] = {{false, 0, false},     {false, 0.01f, false}, {true, 0.1f, false}, {true, -0.1f, false},
                          {true, 0.0999f, true}, {true, -0.05f, true},  {true, 0, true},     {true, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "touching " << c.touching << " spin " << c.spin);
        FrogBase& frog = addFrog(240, 400);
        aim(100, 60);
        frog.setBulletStone(true);
        frog.process();  // the shot
        // Two coin sounds raise the count above 1, so that the return to 1 at the end of the
        // flight can be seen.
        SoundManager::coinSE();
        SoundManager::coinSE();
        ASSERT_GT(SoundManager::coinCount(), 1u);
        frog.userData->set(FrogBase::VALUE_Touching, c.touching);
        mainBody(frog)->SetAngularVelocity(c.spin);
        frog.process();
        EXPECT_EQ(frog.isBulletStone(), !c.ends);
        EXPECT_EQ(frog.status, c.ends ? FrogBase::STATUS_NORMAL : FrogBase::STATUS_STONE);
        if (c.ends) {
            EXPECT_EQ(SoundManager::coinCount(), 1u);  // the rising coin sound starts again
        }
    }
}

// The first step already uses up one of the twenty, which is why shockCount reads 19 after it and
// the normal face returns within step 20. The flight mark goes in that first step, not when the
// shock is over.
TEST_F(CharaTest, AShockLastsTwentyStepsAndEndsAFlight) {
    FrogBase& frog = addFrog(240, 400);
    aim(124, 70);
    frog.setBulletStone(true);
    frog.process();
    ASSERT_TRUE(frog.isBulletStone());

    frog.userData->set("shock", true);
    int steps = 0;
    do {
        ++steps;
        frog.process();
        if (steps == 1) {
            EXPECT_EQ(frog.status, FrogBase::STATUS_SHOCK);
            EXPECT_EQ(frog.getTexture(), Asset::getTextureSkin("Normal4"));
            EXPECT_DOUBLE_EQ(frog.userData->getNumber("shockCount"), 19);
            EXPECT_FALSE(frog.isBulletStone());
        }
        if (steps == 10) frog.userData->set("shock", true);  // a new shock does not restart the count
    } while (frog.status == FrogBase::STATUS_SHOCK && steps < 100);
    // Had the second shock at step 10 restarted the count, the loop would have run to about step
    // 30.
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(frog.status, FrogBase::STATUS_NORMAL);
    EXPECT_FALSE(frog.userData->getBool("shock", true));
}

// The twin starts with the same velocity and spin but gets no coin, so gravity acts on both alike
// and the difference between them is the lift alone. It stands 300 px away, so the two don't
// touch.
TEST_F(CharaTest, ACoinReplacesTheVelocityKeepsTheSpinAndLiftsForOneStep) {
    FrogBase& pushed = addFrog(100, 300);
    FrogBase& twin = addFrog(400, 300);
    const eng::Point push(0.2f, -0.2f);
    for (FrogBase* f : {&pushed, &twin}) {
        mainBody(*f)->SetLinearVelocity(b2Vec2(1, 1));
        mainBody(*f)->SetAngularVelocity(0.5f);
    }
    const int before = layer->numChildren();
    pushed.getCoin(push);
    // The twin gets the same velocity without the lift.
    mainBody(twin)->SetLinearVelocity(mainBody(pushed)->GetLinearVelocity());

    b2Body* b = mainBody(pushed);
    // The push is a momentum, so the velocity it gives is push / mass. The earlier (1, 1) must not
    // show up in it.
    EXPECT_NEAR(b->GetLinearVelocity().x * b->GetMass(), 0.2, 1e-5);
    EXPECT_NEAR(b->GetLinearVelocity().y * b->GetMass(), -0.2, 1e-5);
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), 0.5f);
    EXPECT_TRUE(pushed.isBulletStone());
    // The burst took the pushed frog's place; the pushed frog went to the top.
    ASSERT_EQ(layer->numChildren(), before + 1);
    // The pushed frog was the first child and the twin the second. One child more and the pushed
    // frog last means that index 0 now holds the burst.
    EXPECT_NE(dynamic_cast<eng::Sprite*>(layer->getChildAt(0)), nullptr);
    EXPECT_NE(layer->getChildAt(0), static_cast<eng::DisplayObject*>(&twin));
    EXPECT_EQ(layer->getChildAt(before), static_cast<eng::DisplayObject*>(&pushed));

    world.step(1.0 / 15, 10, 10);
    const double lift = twin.body.body->GetLinearVelocity().y - b->GetLinearVelocity().y;
    // The joint makes both parts rise together, so the lift is spread over their combined mass:
    // 0.6 N for 1/15 s is 0.04 N s, divided by that mass.
    const double mass = b->GetMass() + pushed.bottomBody.body->GetMass();
    EXPECT_NEAR(lift, 0.6 / mass / 15, 0.05 * 0.6 / mass / 15);
    world.step(1.0 / 15, 10, 10);
    // A force that was still acting would make the gap about twice as large after this step.
    const double lift2 = twin.body.body->GetLinearVelocity().y - b->GetLinearVelocity().y;
    EXPECT_NEAR(lift2, lift, 0.1 * lift);  // no more lift in the second step
}

// The coin marks the flight, but the face is not yet stone, so the next step treats it as a fresh
// release. It fires with whatever aim Manager holds and throws away the coin's sideways 0.2.
TEST_F(CharaTest, ACoinOnAFrogAtRestStartsAFullShotAtItsNextStep) {
    FrogBase& frog = addFrog(240, 400);
    aim(124, 90);
    frog.getCoin(eng::Point(0.2f, 0));
    frog.process();
    b2Body* b = mainBody(frog);
    EXPECT_NEAR(b->GetLinearVelocity().x, 0, 1e-5);
    EXPECT_NEAR(b->GetLinearVelocity().y * b->GetMass(), -124.0 / 34 * 0.1, 1e-5);
    EXPECT_EQ(frog.status, FrogBase::STATUS_STONE);
}

TEST_F(CharaTest, AFrogDroppedOnAFloorComesToRestWithTheNormalFace) {
    addFloor(500);
    FrogBase& frog = addFrog(240, 380);
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_TRUE(frog.userData->getBool(FrogBase::VALUE_Touching));
    EXPECT_EQ(frog.status, FrogBase::STATUS_NORMAL);
    EXPECT_EQ(frog.getTexture(), Asset::getTextureSkin("Normal1"));
    EXPECT_LT(mainBody(frog)->GetLinearVelocity().Length(), 0.01);
    // Resting on its bottom: the origin 15 px above the floor.
    EXPECT_NEAR(frog.getPosition().y, 485, 2.5);
    EXPECT_FLOAT_EQ(frog.x, frog.getPosition().x);
    EXPECT_FLOAT_EQ(frog.y, frog.getPosition().y);
}

// With the stage's own contact callbacks a resting frog counts post-solve
// events towards "Touching" all the time; a shot released at any point of that
// count flies: it is still in flight three steps after the release, rising.
TEST_F(CharaTest, AShotOffTheGroundFliesWhereverTheRestingCountStood) {
    // The fixture's own callback marks a frog as touching as soon as a contact begins, which would
    // hide the counting under test, so it has to go before the stage's callbacks are added.
    KSContactListener::resetContactListener();
    KSContactListener::addBeginContactListener(StageBase::beginFrogContact);
    KSContactListener::addPostSolveContactListener(StageBase::postSolveFrogContact);
    KSContactListener::addEndContactListener(StageBase::endFrogContact);
    addFloor(700);
    FrogBase& frog = addFrog(240, 680);
    for (int i = 0; i < 60; ++i) frame();
    // One release for every phase of the count of 21 post-solves (and more).
    for (int wait = 0; wait < 24; ++wait) {
        SCOPED_TRACE(::testing::Message() << "released " << wait << " frames later");
        for (int i = 0; i < wait; ++i) frame();
        ASSERT_EQ(frog.status, FrogBase::STATUS_NORMAL);
        const double startY = frog.getPosition().y;
        aim(124, 90);
        frog.setBulletStone(true);
        // The first of these frames fires the shot and makes its first physics step; the other
        // three are the steps in which a stale count could wrongly end the flight.
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_TRUE(frog.isBulletStone());
        EXPECT_EQ(frog.status, FrogBase::STATUS_STONE);
        EXPECT_LT(frog.getPosition().y, startY - 40);
        // Each round has to end with the frog settled, since the next one starts by expecting the
        // normal face. The limit of 200 keeps a flight that never ends from hanging the test.
        for (int i = 0; i < 200 && frog.isBulletStone(); ++i) frame();
        for (int i = 0; i < 30; ++i) frame();
    }
}

// The flight of a shot from a floor, against the table of the level plan
// (apex and range at launch height, pixels, within 10 %).
TEST_F(CharaTest, AShotFliesLandsAndTurnsNormalAlongThePlannedPath) {
    struct Case {
        double pull, degrees, apex, range;
    };
    const Case cases[] = {{124, 45, 185, 627}, {124, 60, 268, 505}, {124, 90, 347, 0},
                          {100, 45, 123, 433}, {60, 45, 46, 176}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pull " << c.pull << " at " << c.degrees);
        // Calling the fixture's hooks by hand gives every case an empty world, no frogs and new
        // clocks. The test framework calls them once more around the whole test, so both must
        // stand being repeated.
        TearDown();
        SetUp();
        addFloor(700);
        FrogBase& frog = addFrog(100, 600);
        for (int i = 0; i < 60; ++i) frame();
        ASSERT_EQ(frog.status, FrogBase::STATUS_NORMAL);
        const eng::Point start = frog.getPosition();

        aim(c.pull, c.degrees);
        frog.setBulletStone(true);
        double top = start.y;
        double rangeX = -1;
        bool stoneSeen = false;
        int frames = 0;
        while (frames < 300) {
            // The positions before and after a frame are both kept because the frog can cross the
            // level in the middle of a step.
            const eng::Point before = frog.getPosition();
            frame();
            ++frames;
            const eng::Point p = frog.getPosition();
            top = std::min<double>(top, p.y);
            if (frames > 2 && frog.status == FrogBase::STATUS_STONE) stoneSeen = true;
            // Where it comes down through a level 5 px above the start (a frog
            // landing on a corner never gets its origin back to the start).
            const double level = start.y - 5;
            if (rangeX < 0 && frames > 2 && before.y < level && p.y >= level) {
                // Linear interpolation finds the crossing: with a level of 680, a step from y =
                // 670 to y = 690 gives t = 0.5, so the range is measured halfway between the two x
                // values.
                const double t = (level - before.y) / (p.y - before.y);
                rangeX = before.x + t * (p.x - before.x) - start.x;
            }
            if (frames > 5 && frog.status == FrogBase::STATUS_NORMAL) break;
        }
        EXPECT_TRUE(stoneSeen);
        EXPECT_EQ(frog.status, FrogBase::STATUS_NORMAL);
        EXPECT_FALSE(frog.isBulletStone());
        EXPECT_NEAR(start.y - top, c.apex, 0.1 * c.apex);
        // The vertical shot has an expected range of 0, for which ten percent would allow no error
        // at all, so it gets a fixed 5 px instead.
        if (c.range > 0) EXPECT_NEAR(rangeX, c.range, 0.1 * c.range);
        else EXPECT_NEAR(rangeX, 0, 5);
    }
}

TEST_F(CharaTest, APinHoldsTheFrogUntilRemovedAndDiesWithTheMainBody) {
    FrogBase& frog = addFrog(240, 300);
    frog.setPin(world);
    ASSERT_NE(frog.pinJoint, nullptr);
    frog.setPin(world);  // a second pin is not made
    EXPECT_EQ(world.engine().GetJointCount(), 2);  // the bottom joint and the pin
    // Thirty frames are 2 s of physics but only 1 s on the tween clocks, as frame() steps the
    // world by 1/15 s and the clocks by 1/30 s.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(frog.getPosition().y, 300, 0.5);
    frog.removePin(world);
    EXPECT_EQ(frog.pinJoint, nullptr);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_GT(frog.getPosition().y, 301);

    frog.setPin(world);
    frog.gotClearoint(world, 240, 500, nullptr, 0);
    // The physics engine destroys a body's joints along with the body. The frog must forget its
    // pin at that moment, or removePin() would hand the world a joint that no longer exists.
    EXPECT_EQ(frog.pinJoint, nullptr);
    frog.removePin(world);  // nothing dangles
    frog.setPin(world);     // a landed frog is never pinned
    EXPECT_EQ(frog.pinJoint, nullptr);
}

// The landing runs on the tween clocks alone, with the world stopped. For a clear point at (300,
// 400) the frog reaches y = 300 by 2.0 s, has turned over by 2.3 s, sinks to 392 by 2.6 s, and the
// callback comes at 3.1 s. Only then does the lotus platform, centred at 416, become solid.
TEST_F(CharaTest, TheClearLandingTakesThreePointOneSecondsAndEndsOnItsLotus) {
    FrogBase& frog = addFrog(200, 350);
    FrogBase& other = addFrog(400, 100);
    // The sign matters: a negative spin makes the landing turn go to -pi rather than +pi.
    mainBody(frog)->SetAngularVelocity(-0.5f);
    const int bodiesBefore = world.engine().GetBodyCount();
    int calls = 0;
    unsigned calledWith = 99;
    double calledAt = -1;
    double t = 0;
    frog.gotClearoint(world, 300, 400, [&](unsigned no) {
        ++calls;
        calledWith = no;
        calledAt = t;
        EXPECT_TRUE(Manager::stopWorld);  // the platform comes after the callback
    }, 2);
    frog.gotClearoint(world, 0, 0, [&](unsigned) { ++calls; }, 3);  // a second call does nothing

    EXPECT_TRUE(Manager::stopWorld);
    EXPECT_TRUE(Manager::stopProcess);
    EXPECT_TRUE(frog.hasClear);
    EXPECT_FALSE(frog.hasBody());
    // The main body and the bottom body are both gone at once, long before the animation ends.
    EXPECT_EQ(world.engine().GetBodyCount(), bodiesBefore - 2);
    EXPECT_EQ(frog.status, FrogBase::STATUS_HAPPY);
    EXPECT_FALSE(frog.process());
    ASSERT_NE(frog.lotus->parent(), nullptr);
    EXPECT_LT(layer->getChildIndex(frog.lotus.get()), layer->getChildIndex(&frog));
    EXPECT_LT(layer->getChildIndex(frog.lotus.get()), layer->getChildIndex(&other));
    // Body operations on the landed frog do nothing.
    frog.SetLinearVelocity(eng::Point(1, 1));
    frog.ApplyImpulse(eng::Point(1, 1));
    frog.setAngle(1);

    // Advances only the clocks, with no frog step and no physics. The small 1e-9 keeps the
    // rounding of many added 1/30 s from causing an extra frame. Since t grows after advance(), a
    // callback sees the time at which its frame began.
    auto runTo = [&](double until) {
        while (t + 1e-9 < until) {
            advance(1.0 / 30);
            t += 1.0 / 30;
        }
    };
    // The extra frames here and below leave room for tweens that start only on the frame after the
    // previous one ended.
    runTo(2.0 + 1.0 / 30);
    EXPECT_NEAR(frog.x, 300, 0.01);
    EXPECT_NEAR(frog.y, 300, 1.0);
    EXPECT_EQ(frog.status, FrogBase::STATUS_HAPPY);
    runTo(2.3 + 1.0 / 30);
    EXPECT_NEAR(frog.rotation, -kPi, 0.01);  // turning the way it spun
    EXPECT_EQ(frog.status, FrogBase::STATUS_STONE);
    runTo(2.6 + 2.0 / 30);
    EXPECT_NEAR(frog.y, 392, 0.01);
    EXPECT_NEAR(frog.lotus->alpha, 1, 0.01);
    EXPECT_NEAR(frog.lotus->scaleX, 1, 0.01);
    EXPECT_NE(frog.image->filter, nullptr);  // the glow
    EXPECT_EQ(calls, 0);
    // The platform's body already exists but is switched off, so it cannot collide before the
    // callback has run.
    EXPECT_FALSE(frog.lotusBody.body->IsEnabled());
    runTo(3.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledWith, 2u);
    EXPECT_NEAR(calledAt, 3.1, 2.5 / 30);
    EXPECT_FALSE(Manager::stopWorld);
    EXPECT_FALSE(Manager::stopProcess);
    b2Body* lotus = frog.lotusBody.body;
    ASSERT_TRUE(lotus->IsEnabled());
    EXPECT_NEAR(lotus->GetPosition().x * 100, 300, 0.01);
    EXPECT_NEAR(lotus->GetPosition().y * 100, 416, 0.01);

    // The platform holds where it is and carries another frog.
    other.setPosition(300, 300);
    // The body is moved as well as the picture, since the physics step works from the body's
    // place.
    other.body.setPosition(300, 300);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(lotus->GetPosition().y * 100, 416, 0.5);
    // The lotus top is at 406, 10 px above its centre, and a resting frog's origin is 15 px above
    // what it stands on, which gives 391.
    EXPECT_NEAR(other.getPosition().y, 406 - 15, 2);
    EXPECT_EQ(frog.getPosition().y, frog.y);  // the landed frog's position is its picture's
    runTo(10);
    EXPECT_EQ(calls, 1);

    // Destroying it afterwards takes only the lotus body.
    const int count = world.engine().GetBodyCount();
    // The frog's own two bodies went when the landing began, so a destroy() that counted them
    // again would show up here as more than one body lost.
    frog.destroy(world);
    EXPECT_EQ(world.engine().GetBodyCount(), count - 1);
}

TEST_F(CharaTest, AFrogThatEntersAClearPointEndsPinnedOnItsLotus) {
    auto point = std::make_shared<ClearPoint>();
    point->x = 240;
    point->y = 500;
    layer->addChild(point);
    FrogBase& frog = addFrog(240, 250);
    mainBody(frog)->SetAngularVelocity(20);  // tumbling: many turns by the time it arrives
    int landed = 0;
    int frames = 0;
    for (; frames < 300 && landed == 0; ++frames) {
        frame();
        // Entering the point and landing are two calls that the caller joins: the point decides on
        // the hit, then the frog takes the point's place as its target. After that frame() skips
        // the physics and only moves the clocks until the callback ends the loop.
        if (!point->hasGot && point->checkHit(layer.get(), frog.x, frog.y))
            frog.gotClearoint(world, point->x, point->y, [&](unsigned) { ++landed; }, 0);
    }
    ASSERT_TRUE(point->hasGot);
    EXPECT_EQ(landed, 1);
    EXPECT_GE(frog.y, 404 - 50);  // came down into the square
    for (int i = 0; i < 30; ++i) frame();
    b2Body* lotus = frog.lotusBody.body;
    ASSERT_NE(lotus, nullptr);
    EXPECT_TRUE(lotus->IsEnabled());
    // The joint to the ground body is what keeps the platform from falling, so it must exist once
    // the body is switched on.
    ASSERT_NE(lotus->GetJointList(), nullptr);
    EXPECT_EQ(lotus->GetJointList()->other, world.getGroundBody());
    EXPECT_NEAR(lotus->GetPosition().x * 100, 240, 0.5);
    EXPECT_NEAR(lotus->GetPosition().y * 100, 516, 0.5);
    EXPECT_NEAR(frog.x, 240, 0.01);
    EXPECT_NEAR(frog.y, 492, 0.01);
    // The fall at 20 rad/s builds up many full turns. They must be reduced before the landing
    // turn, or the frog would end at pi plus several turns.
    EXPECT_NEAR(std::abs(frog.rotation), kPi, 1e-4);  // upside down, within one turn
    EXPECT_EQ(frog.status, FrogBase::STATUS_STONE);
}

// The landing's tweens run on Manager's clocks, not in the world, so clearing the world has to
// cancel them too. Otherwise the completion would later reach for a lotus body that is gone. The 6
// s advanced in total go well past the usual 3.1 s.
TEST_F(CharaTest, AWorldClearedDuringALandingLeavesNoCompletionBehind) {
    FrogBase& frog = addFrog(200, 350);
    int calls = 0;
    frog.gotClearoint(world, 300, 400, [&](unsigned) { ++calls; }, 0);
    advance(1);
    world.clearWorld();  // a retry clears the world first
    EXPECT_EQ(frog.lotusBody.body, nullptr);
    frog.destroy(world);  // nothing is destroyed twice
    frog.destroy(world);
    advance(5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(frog.process() == false);
}

TEST_F(CharaTest, TheCroakSquashesShowsTheBubbleAndKeepsTheHappyFaceFortySteps) {
    struct Case {
        double delay;
        const char* bubble;
    };
    // Without a delay the bubble uses one picture, with a delay the other.
    for (const Case& c : {Case{0, "Croak_on"}, Case{0.05, "Croak"}}) {
        SCOPED_TRACE(c.bubble);
        FrogBase& frog = addFrog(240, 300);
        frog.happyTweenWithCroak(c.delay);
        // The children are counted after the call but before the clock moves, which shows that the
        // bubble is added by the clock and not by the call itself.
        const int children = frog.numChildren();
        advance(c.delay + 0.01);
        EXPECT_EQ(frog.status, FrogBase::STATUS_HAPPY);
        EXPECT_EQ(frog.getTexture(), Asset::getTextureSkin("Normal2"));
        ASSERT_EQ(frog.numChildren(), children + 1);
        auto* bubble = dynamic_cast<eng::Image*>(frog.getChildAt(children));
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->texture(), Asset::getTexture(c.bubble));
        // The pivot lies 32 px below the picture's bottom edge, so the bubble hangs clear above
        // the point it is attached to.
        EXPECT_NEAR(bubble->pivotY - bubble->height(), 32, 0.01);
        // The six squashes take 0.39 s (each link of the chain starts at the
        // next frame of the clock).
        for (int i = 0; i < 20; ++i) advance(1.0 / 30);
        // By now about 0.68 s have passed. That covers the 0.39 s of squashes plus up to one
        // waiting frame of 1/30 s for each of the six.
        EXPECT_FLOAT_EQ(frog.image->scaleX, 1);
        EXPECT_FLOAT_EQ(frog.image->scaleY, 1);
        EXPECT_EQ(frog.numChildren(), children + 1);
        for (int i = 0; i < 18; ++i) advance(1.0 / 30);
        EXPECT_EQ(frog.numChildren(), children);  // the bubble is gone after 1.2 s

        // The happy face is counted in frog steps, not in clock time: it outlasts the bubble
        // above, survives 39 steps and goes with the fortieth.
        for (int i = 1; i < 40; ++i) frog.process();
        EXPECT_EQ(frog.status, FrogBase::STATUS_HAPPY);
        frog.process();
        EXPECT_EQ(frog.status, FrogBase::STATUS_NORMAL);
    }
}

TEST_F(CharaTest, FacesFollowTheirStatusesAndSetNormalClearsShockAndFlight) {
    FrogBase& frog = addFrog(240, 300);
    struct Case {
        void (FrogBase::*set)();
        unsigned status;
        const char* texture;
    };
    // Normal comes last on purpose. The shock and flight marks are set before the loop and checked
    // after it, and setNormal() is the call that must clear them.
    const Case cases[] = {{&FrogBase::setAngry, FrogBase::STATUS_ANGRY, "Normal3"},
                          {&FrogBase::setStone, FrogBase::STATUS_STONE, "Normal5"},
                          {&FrogBase::setHappy, FrogBase::STATUS_HAPPY, "Normal2"},
                          {&FrogBase::setNormal, FrogBase::STATUS_NORMAL, "Normal1"}};
    frog.userData->set("shock", true);
    frog.setBulletStone(true);
    for (const Case& c : cases) {
        (frog.*c.set)();
        EXPECT_EQ(frog.status, c.status);
        EXPECT_EQ(frog.getTexture(), Asset::getTextureSkin(c.texture)) << c.texture;
        // The pivot is checked for each face because it depends on the picture: always 45 down,
        // and half of the current picture's width across.
        EXPECT_FLOAT_EQ(frog.image->pivotY, 45);
        EXPECT_FLOAT_EQ(frog.image->pivotX, frog.image->width() / 2);
    }
    EXPECT_FALSE(frog.userData->getBool("shock", true));
    EXPECT_FALSE(frog.isBulletStone());
}

// The mark lives in the tag under the key "Stone", with no copy in the frog, so swapping the tag
// changes the answer at once and restoring the first tag brings the flight back.
TEST_F(CharaTest, TheFlightMarkIsReadFromTheTagTheFrogHoldsNow) {
    FrogBase& frog = addFrog(240, 300);
    frog.setBulletStone(true);
    ASSERT_TRUE(frog.isBulletStone());
    const auto first = frog.userData;
    frog.userData = std::make_shared<UserData>(ID::FROG);  // no mark yet
    EXPECT_FALSE(frog.isBulletStone());
    frog.userData->set("Stone", true);
    EXPECT_TRUE(frog.isBulletStone());
    // The key now holds a number. It must read as not flying, even though 1.0 would count as true
    // in a plain conversion.
    frog.userData->set("Stone", 1.0);  // not a truth
    EXPECT_FALSE(frog.isBulletStone());
    frog.userData = first;
    EXPECT_TRUE(frog.isBulletStone());
}

}  // namespace
