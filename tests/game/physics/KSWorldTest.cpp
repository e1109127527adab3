// The physics wrapper on real Box2D worlds: units, defaults, builders, the
// step, clearing, tags and the refusals that keep Box2D's asserts away.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/physics/ConstantAccelController.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSBall.h"
#include "physics/KSBox.h"
#include "physics/KSContactListener.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSPolygon.h"
#include "physics/KSWall.h"
#include "physics/KSWorld.h"
#include "physics/data/FixData.h"
#include "physics/data/ObjectData.h"

namespace {

// Runs the KS builders, joints, controllers and contact listeners against real Box2D worlds and
// reads the results back through Box2D's own getters, so a mistake in unit conversion can't cancel
// itself out. A test makes a KSWorld, sets up a builder in pixels and degrees, builds it, and then
// checks the body in metres and radians. Stage y grows downwards, so positive gravity falls.
// Contact listeners and the refusal count are static and outlive a world: tests that register
// listeners reset them before and after, and the count is compared as a difference. Body counts
// include the world's own ground body.
int bodyCount(const KSWorld& w) { return w.engine().GetBodyCount(); }

// The bounds of the body's shape itself, without Box2D's polygon skin.
b2AABB aabbOf(const b2Body* body) {
    // Reads only the first fixture, so the body must have one. The ground body has none and can't
    // be passed here.
    const b2Shape* shape = body->GetFixtureList()->GetShape();
    b2AABB box;
    shape->ComputeAABB(&box, body->GetTransform(), 0);
    // Box2D widens a polygon's bounds by its radius on each side, so that is taken off again. For
    // a circle the same field is the real radius and must stay in the bounds.
    if (shape->GetType() == b2Shape::e_polygon) {
        const b2Vec2 skin(shape->m_radius, shape->m_radius);
        box.lowerBound += skin;
        box.upperBound -= skin;
    }
    return box;
}

}  // namespace

TEST(KSManager, ConvertsPixelsDegreesAndMetres) {
    EXPECT_EQ(KSManager::SCALE, 100);
    const b2Vec2 v = KSManager::getScaleVec(150, -225);
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    EXPECT_FLOAT_EQ(v.y, -2.25f);
    EXPECT_DOUBLE_EQ(KSManager::getRotateFromRadian(std::numbers::pi / 2), 90);
    EXPECT_DOUBLE_EQ(KSManager::getRadianFromRotate(-180), -std::numbers::pi);

    KSWorld world(0, 0);
    KSBox box;
    box.setDefPosition(100, 200);
    box.build(world);
    // The offset is in pixels and is added to the body's place in metres: (1, 2) + (0.5, -1) =
    // (1.5, 1). The body is unrotated, so this doesn't show whether the offset would turn with it.
    const b2Vec2 p = KSManager::getVec(box.body, 50, -100);
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    const b2Vec2 q = KSManager::getVec2(box.body, b2Vec2(-100, 0));
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, 2.0f);
}

TEST(KSObjectBase, BuildsDynamicBodiesOfTheDefaultMaterialInPixels) {
    KSWorld world(0, 0);
    KSBox box;  // size never set
    box.setDefPosition(150, 225);
    box.setDefRotate(90);
    b2Body* body = box.build(world);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(body->IsSleepingAllowed());
    EXPECT_FALSE(body->IsBullet());
    const b2Fixture* f = body->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.8f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_FALSE(f->IsSensor());

    // 20 x 20 px, centred on the origin: mass 0.2 m x 0.2 m x 1 kg/m^2.
    EXPECT_NEAR(body->GetMass(), 0.04f, 1e-6f);
    // Half of 20 px on either side of (150, 225) gives a left edge at 140 px = 1.4 m and a bottom
    // edge at 235 px = 2.35 m. The turn by 90 degrees leaves the bounds of a square as they were.
    const b2AABB bounds = aabbOf(body);
    EXPECT_NEAR(bounds.lowerBound.x, 1.4f, 1e-5f);
    EXPECT_NEAR(bounds.upperBound.y, 2.35f, 1e-5f);
    EXPECT_NEAR(box.getPosition().x, 150, 1e-3);
    EXPECT_NEAR(box.getPosition().y, 225, 1e-3);
    EXPECT_NEAR(box.getAngle(), std::numbers::pi / 2, 1e-6);
    EXPECT_NEAR(box.getRotate(), 90, 1e-4);

    // getPosition gives a copy: changing it moves nothing.
    box.setPositionM(1.5, 2.25);
    b2Vec2 copy = box.getPosition();
    EXPECT_FLOAT_EQ(copy.x, 150);
    EXPECT_FLOAT_EQ(copy.y, 225);
    copy.x = 0;
    EXPECT_FLOAT_EQ(box.getPosition().x, 150);
}

TEST(KSObjectBase, BitsSetBeforeAMaterialRecordAreLost) {
    KSWorld world(0, 0);
    KSBox lost;
    lost.fixDef.isSensor = true;
    lost.setBits(Bit::CATEGORY_FROG, Bit::MASK_WALL);
    FixData bouncy;
    bouncy.restitution = 2;
    bouncy.density = 3;
    // Setting a material record starts the whole fixture definition afresh, so the filter falls
    // back to category 1 with mask 0xFFFF and the sensor flag to false. Code that needs both must
    // call setFixData first and set the bits and the flag afterwards.
    lost.setFixData(bouncy);
    const b2Fixture* f = lost.build(world)->GetFixtureList();
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_FALSE(f->IsSensor());
    EXPECT_FLOAT_EQ(f->GetRestitution(), 2.0f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 3.0f);

    // setFix restores the material but keeps the bits and the sensor flag.
    KSBall kept;
    kept.setSize(5);
    kept.setBits(Bit::CATEGORY_BOX, Bit::MASK_DUST_BULLET);
    kept.fixDef.isSensor = true;
    kept.setRestitution(2);
    // The restitution of 2 set just above is what gets undone here: the built fixture has the
    // default 0.1 again.
    kept.setFix();
    const b2Fixture* g = kept.build(world)->GetFixtureList();
    EXPECT_EQ(g->GetFilterData().categoryBits, Bit::CATEGORY_BOX);
    EXPECT_EQ(g->GetFilterData().maskBits, Bit::MASK_DUST_BULLET);
    EXPECT_TRUE(g->IsSensor());
    EXPECT_FLOAT_EQ(g->GetRestitution(), 0.1f);
}

TEST(KSObjectBase, BallsAndPolygonsTakePixels) {
    KSWorld world(0, 0);
    KSBall ball;
    ball.setSize(25);
    ASSERT_TRUE(ball.radius.has_value());
    EXPECT_DOUBLE_EQ(*ball.radius, 0.25);
    ball.setDefPosition(300, 100);
    b2Body* b = ball.build(world);
    EXPECT_NEAR(b->GetMass(), std::numbers::pi * 0.25 * 0.25, 1e-5);
    // The centre at 300 px plus the radius of 25 px puts the right edge at 325 px = 3.25 m.
    EXPECT_NEAR(aabbOf(b).upperBound.x, 3.25f, 1e-5f);

    // A polygon without a position keeps stage coordinates; the caller's
    // vectors are left in pixels, so one list builds the same polygon twice.
    std::vector<b2Vec2> triangle = {{0, 800}, {500, 900}, {0, 900}};
    for (int i = 0; i < 2; ++i) {
        // A fresh builder is needed for each round, because a builder that has already built a
        // body refuses to build a second one.
        KSPolygon poly;
        poly.setBodyType(0);
        poly.setVertexArray(triangle);
        ASSERT_EQ(poly.vertex.size(), 3u);
        EXPECT_FLOAT_EQ(poly.vertex[1].x, 5.0f);
        b2Body* p = poly.build(world);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetType(), b2_staticBody);
        const b2AABB bounds = aabbOf(p);
        EXPECT_NEAR(bounds.lowerBound.y, 8.0f, 1e-5f);
        EXPECT_NEAR(bounds.upperBound.x, 5.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(triangle[1].x, 500);

    KSPolygon metres;
    metres.addVertex(0, 0);
    // The false says that the points are already in metres, so 1 stays 1 and doesn't become 0.01.
    // The array is appended to the vertex added before it, which makes the triangle (0,0), (1,0),
    // (0,1) with an area of 0.5 m^2 and, at density 1, a mass of 0.5.
    metres.setVertexArray({{1, 0}, {0, 1}}, false);
    EXPECT_FLOAT_EQ(metres.vertex[1].x, 1.0f);
    b2Body* m = metres.build(world);
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->GetMass(), 0.5f, 1e-5f);
}

TEST(KSObjectBase, BodyOperationsActOnTheBuiltBody) {
    KSWorld world(0, 0);
    KSBox box;
    box.setDefPosition(10, 20);
    box.build(world);

    box.setPosition(300, 400);
    box.setRotate(-45);
    EXPECT_NEAR(box.getPosition().x, 300, 1e-3);
    EXPECT_NEAR(box.getAngle(), -std::numbers::pi / 4, 1e-6);
    box.setAngle(1);
    EXPECT_NEAR(box.getRotate(), 180 / std::numbers::pi, 1e-4);

    // The velocity setter wakes the body, also for a zero velocity.
    box.body->SetAwake(false);
    // Box2D's own setter wakes a body only for a velocity other than zero, so the wrapper has to
    // do the waking itself for this case.
    box.setLinearVelocity(0, 0);
    EXPECT_TRUE(box.body->IsAwake());
    box.setLinearVelocity(2, -1);
    // Velocities are in metres per second, even though positions are in pixels. Half a second at
    // (2, -1) moves the box by (1, -0.5) m, from (300, 400) to (400, 350) px.
    world.step(0.5, 10, 10);
    EXPECT_NEAR(box.getPosition().x, 400, 1e-2);
    EXPECT_NEAR(box.getPosition().y, 350, 1e-2);

    box.setActive(false);
    EXPECT_FALSE(box.body->IsEnabled());
    // The body still has its velocity of 2 m/s, which would carry it to 500 px; a disabled body is
    // left out of the step and stays at 400.
    world.step(0.5, 10, 10);
    EXPECT_NEAR(box.getPosition().x, 400, 1e-2);
    box.setActive();
    EXPECT_TRUE(box.body->IsEnabled());

    // The type setter also changes a built body (the water sensor turns static).
    box.setBodyType(0);
    EXPECT_EQ(box.body->GetType(), b2_staticBody);
}

TEST(KSWall, IsAHeavyStaticBoxWithoutBounce) {
    KSWorld world(0, 1.5);
    // The arguments are the centre and the half extents in pixels: 240 -/+ 240 spans x from 0 to
    // 480, and 810 - 10 puts the upper edge at 800, which is 8 m.
    b2Body* wall = KSWall::makeWall(world, 240, 810, 240, 10);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    EXPECT_EQ(UserData::of(wall), nullptr);
    const b2Fixture* f = wall->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetDensity(), 200.0f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.8f);
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    const b2AABB bounds = aabbOf(wall);
    EXPECT_NEAR(bounds.lowerBound.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.upperBound.x, 4.8f, 1e-5f);
    EXPECT_NEAR(bounds.lowerBound.y, 8.0f, 1e-5f);

    b2Body* wallOfBits = KSWall::makeWall(world, 0, 0, 5, 5, 0.3, Bit::CATEGORY_WALL, Bit::MASK_WALL);
    EXPECT_FLOAT_EQ(wallOfBits->GetFixtureList()->GetFriction(), 0.3f);
    EXPECT_EQ(wallOfBits->GetFixtureList()->GetFilterData().categoryBits, Bit::CATEGORY_WALL);
    EXPECT_EQ(wallOfBits->GetFixtureList()->GetFilterData().maskBits, Bit::MASK_WALL);
}

TEST(KSWorld, StepsWithItsOwnSettingsOrTheGivenOnes) {
    KSWorld world(0, 3);
    EXPECT_DOUBLE_EQ(world.stepTime, 0.033);
    EXPECT_EQ(world.iteration, 10u);
    EXPECT_EQ(world.posIteration, 10u);
    EXPECT_TRUE(world.engine().GetAllowSleeping());
    EXPECT_TRUE(world.engine().GetContinuousPhysics());

    KSBall spark;
    spark.setSize(2);
    spark.build(world);
    world.step();
    // One step of the world's own 0.033 s under gravity 3 adds 0.099 m/s. The explicit step after
    // it adds 3 / 15 = 0.2, and the last one, 0.1 s under gravity -1, takes 0.1 away, which leaves
    // about 0.199.
    EXPECT_NEAR(spark.body->GetLinearVelocity().y, 3 * 0.033, 1e-6);
    world.step(1.0 / 15, 10, 10);
    EXPECT_NEAR(spark.body->GetLinearVelocity().y, 3 * (0.033 + 1.0 / 15), 1e-6);

    world.setStepTime(0.1);
    world.setGravity(0, -1);
    EXPECT_DOUBLE_EQ(world.gravityY(), -1);
    world.step();
    EXPECT_NEAR(spark.body->GetLinearVelocity().y, 3 * (0.033 + 1.0 / 15) - 0.1, 1e-6);
}

TEST(KSWorld, ClearingLeavesTheGroundBodyForNewJoints) {
    KSWorld world(0, 1.5);
    b2Body* ground = world.getGroundBody();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->GetType(), b2_staticBody);
    EXPECT_EQ(ground->GetFixtureList(), nullptr);
    EXPECT_EQ(ground->GetPosition(), b2Vec2(0, 0));

    auto tag = std::make_shared<UserData>(ID::BOX);
    std::weak_ptr<UserData> watch = tag;
    auto wind = std::make_shared<eng::ConstantAccelController>(b2Vec2(1, 0));
    world.addController(wind);
    KSBox a, b;
    a.build(world, tag);
    b.setDefPosition(50, 0);
    b.build(world, tag);
    wind->addBody(a.body);
    KSJoint joints;
    KSJointRef pin = joints.setRotateJoint(world, "", a.body);
    joints.setDistanceJoint(world, "", a.body, b.body, a.body->GetPosition(), b.body->GetPosition());
    KSWall::makeWall(world, 0, 100, 100, 10);
    // With the test's own reference dropped, the tag shared by both bodies is kept alive only from
    // within the world, so its expiry below proves that clearing released it.
    tag.reset();

    world.clearWorld();
    EXPECT_EQ(bodyCount(world), 1);
    EXPECT_EQ(world.engine().GetBodyList(), ground);
    EXPECT_EQ(world.engine().GetJointCount(), 0);
    // The builder's body pointer and the joint reference both read as null once the world is
    // cleared, so code that kept them can test for null instead of following a dangling pointer.
    EXPECT_EQ(a.body, nullptr);
    EXPECT_EQ(pin, nullptr);
    EXPECT_TRUE(wind->bodies().empty());
    EXPECT_TRUE(world.controllers().empty());
    EXPECT_TRUE(watch.expired());  // the tags were let go with the clearing

    // The ground body still anchors: a motor to it turns a new body.
    KSBox wheel;
    wheel.setDefPosition(200, 200);
    wheel.build(world);
    KSJointRef motor = KSJoint::setMotor(joints.setRotateJoint(world, "", wheel.body), 0.5, 2000);
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->GetBodyB(), ground);
    for (int i = 0; i < 10; ++i) world.step(1.0 / 15, 10, 10);
    // The joint's speed is that of body B minus that of body A. The ground is B and stands still,
    // so a motor speed of 0.5 turns the wheel, body A, at -0.5.
    EXPECT_NEAR(wheel.body->GetAngularVelocity(), -0.5f, 1e-3f);
    // Without the joint, ten steps of 1/15 s under gravity 1.5 would drop the wheel by about 37
    // px.
    EXPECT_NEAR(wheel.getPosition().y, 200, 0.05);
}

TEST(KSWorld, TagsLiveWhileTheirBodiesOrTheirEndCallbacksCanSeeThem) {
    KSWorld world(0, 0);
    std::weak_ptr<UserData> watch;
    UserData* seenAtEnd = nullptr;
    bool aliveAtEnd = false;
    {
        auto frogTag = std::make_shared<UserData>(ID::FROG);
        frogTag->set("Touching", true);
        watch = frogTag;
        KSBox frog, floor;
        frog.build(world, frogTag);
        floor.setBodyType(0);
        // The frog's box spans y from -10 to 10 and the floor's from 5 to 25, so they overlap by 5
        // px and touch without any gravity.
        floor.setDefPosition(0, 15);
        floor.build(world);
        EXPECT_EQ(frog.getUserData(), frogTag.get());
        EXPECT_TRUE(UserData::isKind(frog.body, ID::FROG));
        EXPECT_FALSE(UserData::isKind(floor.body, ID::FROG));
        frogTag.reset();  // the world alone keeps it now
        EXPECT_EQ(world.tagCount(), 1u);

        KSContactListener::resetContactListener();
        KSContactListener::addEndContactListener([&](b2Body* x, b2Body* y) {
            // The order in which the two bodies arrive is not relied on. Only the frog has a tag,
            // so whichever side has one is the frog.
            seenAtEnd = UserData::of(x) ? UserData::of(x) : UserData::of(y);
            aliveAtEnd = !watch.expired();
            if (seenAtEnd) seenAtEnd->set("Touching", false);
            return false;
        });
        world.setContactListener(std::make_unique<KSContactListener>());
        world.step(1.0 / 15, 10, 10);  // the two overlap: a contact begins
        // Destroying a body makes Box2D report the end of its contacts during the call itself, so
        // the tag may be released only after the body is gone. Releasing it first would hand the
        // callback a dead pointer.
        frog.destroy(world);           // ends it outside the step
        frog.destroy(world);           // a second destroy does nothing
        EXPECT_EQ(frog.body, nullptr);
    }
    // By now the tag has been freed, so the pointer may only be compared with null, not followed.
    ASSERT_NE(seenAtEnd, nullptr);
    EXPECT_TRUE(aliveAtEnd);       // the end callback could still read it
    EXPECT_TRUE(watch.expired());  // and then it was let go with its last body
    EXPECT_EQ(world.tagCount(), 0u);
    // The registered callback refers to locals of this test, so it must not stay in the static
    // list after they go out of scope.
    KSContactListener::resetContactListener();
}

TEST(UserData, HoldsKindHookAndNamedValues) {
    UserData tag(ID::KINOKO);
    EXPECT_EQ(tag.id, ID::KINOKO);
    EXPECT_EQ(UserData().id, ID::FROG);
    EXPECT_FALSE(tag.func);
    int bounced = 0;
    tag.func = [&] { ++bounced; };
    tag.func();
    EXPECT_EQ(bounced, 1);

    tag.set("touchCount", 20.0);
    tag.set("Touching", true);
    tag.set("sensorData", std::make_shared<UserData>(ID::BOMB_SENSOR));
    EXPECT_DOUBLE_EQ(tag.getNumber("touchCount"), 20);
    EXPECT_TRUE(tag.getBool("Touching"));
    EXPECT_FALSE(tag.getBool("touchCount"));  // of another type
    EXPECT_DOUBLE_EQ(tag.getNumber("missing", 7), 7);
    ASSERT_NE(tag.get<std::shared_ptr<UserData>>("sensorData"), nullptr);
    // get returns a pointer to the stored value, which is itself a shared pointer here, hence the
    // two dereferences. For a missing name or another type, getNumber and getBool give a fallback
    // instead.
    EXPECT_EQ((*tag.get<std::shared_ptr<UserData>>("sensorData"))->id, ID::BOMB_SENSOR);
    EXPECT_EQ(UserData::of(nullptr), nullptr);
}

TEST(ObjectData, ClonesEveryValue) {
    ObjectData d;
    EXPECT_EQ(d.scaleX, 1);
    EXPECT_EQ(d.radius, 1);
    d.setPosition(3, 4);
    d.setScale(2, 0.5);
    d.setAngle(std::numbers::pi);
    d.setSize(30, 40);
    d.radius = 12;
    const ObjectData c = d.clone();
    EXPECT_DOUBLE_EQ(c.rotate, 180);
    EXPECT_DOUBLE_EQ(c.scaleY, 0.5);
    EXPECT_DOUBLE_EQ(c.height, 40);
    EXPECT_DOUBLE_EQ(c.radius, 12);

    const FixData f;
    EXPECT_DOUBLE_EQ(f.clone().friction, 0.8);
    EXPECT_DOUBLE_EQ(f.density, 1);
    EXPECT_DOUBLE_EQ(f.restitution, 0.1);
}

// Input that Box2D's asserts would turn into an abort is refused: logged,
// nothing built or changed, and the process goes on.
TEST(KSWorld, RefusesWhatBox2DWouldAbortOn) {
    struct Case {
        const char* name;
        std::function<bool(KSWorld&)> attempt;  // true when something was made
    };
    const std::vector<Case> cases = {
        {"box of zero width", [](KSWorld& w) { KSBox b; b.setSize(0, 10); return b.build(w) != nullptr; }},
        {"static box of zero height",
         [](KSWorld& w) { KSBox b; b.setBodyType(0); b.setSize(10, 0); return b.build(w) != nullptr; }},
        {"ball without size", [](KSWorld& w) { KSBall b; return b.build(w) != nullptr; }},
        {"polygon of 2 points",
         [](KSWorld& w) { KSPolygon p; p.addVertex(0, 0); p.addVertex(10, 0); return p.build(w) != nullptr; }},
        {"polygon of 3 points on a line",
         [](KSWorld& w) {
             KSPolygon p;
             p.setVertexArray({{0, 0}, {10, 0}, {20, 0}});
             return p.build(w) != nullptr;
         }},
        {"polygon of 3 points, two welded",
         [](KSWorld& w) {
             KSPolygon p;
             // 0.1 px is 0.001 m, which is within the distance at which Box2D welds points
             // together. Only two points would be left, too few for a polygon.
             p.setVertexArray({{0, 0}, {0.1f, 0}, {20, 20}});
             return p.build(w) != nullptr;
         }},
        {"polygon of 9 points",
         [](KSWorld& w) {
             KSPolygon p;
             // Steps of 0.7 rad end at 5.6, short of a full turn, so the nine points are distinct
             // and convex. Only their number is wrong, as Box2D allows eight.
             for (int i = 0; i < 9; ++i) p.addVertex(100 * std::cos(i * 0.7), 100 * std::sin(i * 0.7));
             return p.build(w) != nullptr;
         }},
        {"body at a NaN position",
         [](KSWorld& w) { KSBox b; b.setDefPosition(NAN, 0); return b.build(w) != nullptr; }},
        {"builder used twice",
         [](KSWorld& w) { KSBox b; b.build(w); return b.build(w) != nullptr; }},
        {"revolute joint with swapped limits",
         [](KSWorld& w) {
             KSBox b;
             b.build(w);
             KSJoint j;
             // Here the smaller angle first counts as swapped, whereas the prismatic case below is
             // swapped with the larger value first. The two calls take their limits in opposite
             // orders.
             return j.setRotateJointLimitAngle(w, "", -0.35, 0.35, b.body) != nullptr;
         }},
        {"prismatic limits swapped",
         [](KSWorld& w) {
             KSBox b;
             b.build(w);
             KSJoint j;
             KSJointRef p = j.setPrismaticJoint(w, b.body, b2Vec2(1, 0));
             KSJoint::setPrismaticTranslate(p, true, 50, -50);
             // The joint itself is valid and does get made, so this case reports whether the
             // refused limits were switched on.
             return KSJoint::prismatic(p)->IsLimitEnabled();
         }},
        {"joint of a body to itself",
         [](KSWorld& w) {
             KSBox b;
             b.build(w);
             KSJoint j;
             return j.setRotateJoint(w, "", b.body, b.body) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KSWorld world(0, 1.5);
        const int bodiesBefore = bodyCount(world);
        const unsigned refusalsBefore = KSManager::refusalCount();
        const bool made = c.attempt(world);
        EXPECT_FALSE(made);
        EXPECT_GT(KSManager::refusalCount(), refusalsBefore);
        EXPECT_LE(bodyCount(world) - bodiesBefore, 1);  // at most the one good body of the case
        // A step after the refusal shows that the attempt left nothing behind that Box2D would
        // trip over.
        world.step(1.0 / 15, 10, 10);
    }
}

// Contact callbacks run inside the step: building, destroying, moving or
// clearing there is refused, and velocities may still change.
TEST(KSWorld, RefusesToBuildOrDestroyInsideTheStep) {
    KSWorld world(0, 1.5);
    auto frogTag = std::make_shared<UserData>(ID::FROG);
    auto wallTag = std::make_shared<UserData>(ID::WALL);
    KSBox frog, floor;
    frog.build(world, frogTag);
    floor.setBodyType(0);
    floor.setDefPosition(0, 15);
    floor.build(world, wallTag);

    int calls = 0;
    bool builtInside = true;
    KSContactListener::resetContactListener();
    KSContactListener::addBeginContactListener([&](b2Body*, b2Body*) {
        ++calls;
        EXPECT_TRUE(world.isLocked());
        KSBall extra;
        extra.setSize(5);
        builtInside = extra.build(world) != nullptr;
        world.destroyBody(floor.body);
        world.clearWorld();
        world.step();
        frog.setPosition(500, 500);
        // Box2D allows velocity changes while the world is locked, so this is not counted as a
        // refusal.
        frog.setLinearVelocity(0, -3);  // allowed
        return false;
    });
    world.setContactListener(std::make_unique<KSContactListener>());
    const unsigned refusalsBefore = KSManager::refusalCount();
    world.step(1.0 / 15, 10, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(builtInside);
    // The five are the build, destroyBody, clearWorld, the nested step and setPosition.
    EXPECT_EQ(KSManager::refusalCount() - refusalsBefore, 5u);
    // The ground, the frog and the floor: the extra ball was not added and nothing was removed.
    EXPECT_EQ(bodyCount(world), 3);
    EXPECT_NE(floor.body, nullptr);
    EXPECT_LT(frog.getPosition().x, 1);
    // The contact begins before velocities are integrated, so gravity still adds 1.5 / 15 = 0.1 to
    // the -3 set in the callback, giving about -2.9.
    EXPECT_LT(frog.body->GetLinearVelocity().y, -2.5f);
    KSContactListener::resetContactListener();
}
