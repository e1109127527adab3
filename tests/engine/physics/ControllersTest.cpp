// The force controllers on bare Box2D worlds: the laws they apply, checked as
// results of the simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <numbers>

#include "engine/physics/BuoyancyController.h"
#include "engine/physics/ConstantAccelController.h"

namespace {

constexpr float kStep = 1.0f / 15;
constexpr float kPi = std::numbers::pi_v<float>;

b2Body* makeBox(b2World& world, b2Vec2 at, float halfW, float halfH, float density) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(halfW, halfH);
    body->CreateFixture(&shape, density);
    return body;
}

b2Body* makeBall(b2World& world, b2Vec2 at, float radius, float density) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    body->CreateFixture(&shape, density);
    return body;
}

void step(b2World& world, eng::BodyController& controller, int n = 1) {
    for (int i = 0; i < n; ++i) {
        controller.step(world, kStep);
        world.Step(kStep, 10, 10);
    }
}

// The pool of a stage: surface at y = 4.1 m (y down), density 2, drags 7 and 1.
void makePool(eng::BuoyancyController& water) {
    water.normal = b2Vec2(0, -1);
    water.offset = -4.1f;
    water.density = 2;
    water.useDensity = true;
    water.linearDrag = 7;
    water.angularDrag = 1;
}

}  // namespace

TEST(ConstantAccelController, AddsADtToAwakeBodiesOnly) {
    b2World world(b2Vec2(0, 0));
    eng::ConstantAccelController wind(b2Vec2(0, -3));
    b2Body* awake = makeBox(world, b2Vec2(0, 0), 0.1f, 0.1f, 1);
    b2Body* asleep = makeBall(world, b2Vec2(5, 0), 0.1f, 7);
    asleep->SetSleepingAllowed(true);
    asleep->SetAwake(false);
    wind.addBody(awake);
    wind.addBody(asleep);
    step(world, wind, 6);
    EXPECT_NEAR(awake->GetLinearVelocity().y, -3 * 6 * kStep, 1e-5f);
    EXPECT_EQ(asleep->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_FALSE(asleep->IsAwake());
    wind.clear();
    step(world, wind);
    EXPECT_NEAR(awake->GetLinearVelocity().y, -3 * 6 * kStep, 1e-5f);
}

TEST(BuoyancyController, SubmergedAreaAndCentroidOfCirclesAndPolygons) {
    const b2Vec2 up(0, -1);
    const float surface = -4.0f;  // fluid below y = 4 m
    struct Case {
        const char* name;
        b2Vec2 at;
        float angle;
        bool circle;
        float area;
        b2Vec2 centroid;
    };
    const float r = 0.5f;
    const float capOffset = 4 * r / (3 * kPi);  // a half disc's centroid below its chord
    // A box of 1 x 0.4 m turned 90 degrees is 0.4 wide and 1 tall.
    const std::vector<Case> cases = {
        {"box dry", {0, 3}, 0, false, 0, {}},
        {"box wet", {0, 6}, 0, false, 0.4f, {0, 6}},
        {"box half", {0, 4}, 0, false, 0.2f, {0, 4.1f}},
        {"box three quarters", {2, 4.1f}, 0, false, 0.3f, {2, 4.15f}},
        {"box upright, 0.3 in", {0, 3.8f}, kPi / 2, false, 0.12f, {0, 4.15f}},
        {"box corner down", {0, 4}, kPi / 4, false, 0.2f, {0, 4 + 0.0f}},
        {"ball dry", {0, 3.4f}, 0, true, 0, {}},
        {"ball wet", {1, 5}, 0, true, kPi * r * r, {1, 5}},
        {"ball half", {0, 4}, 0, true, kPi * r * r / 2, {0, 4 + capOffset}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2Transform xf(c.at, b2Rot(c.angle));
        b2Vec2 centroid(-99, -99);
        float area;
        if (c.circle) {
            b2CircleShape ball;
            ball.m_radius = r;
            area = eng::BuoyancyController::submergedArea(ball, up, surface, xf, centroid);
        } else {
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.2f);
            area = eng::BuoyancyController::submergedArea(box, up, surface, xf, centroid);
        }
        EXPECT_NEAR(area, c.area, 1e-4f);
        if (std::string(c.name) == "box corner down") {
            EXPECT_GT(centroid.y, 4.0f);  // somewhere below the line, off the axis
        } else if (c.area > 0) {
            EXPECT_NEAR(centroid.x, c.centroid.x, 1e-4f);
            EXPECT_NEAR(centroid.y, c.centroid.y, 1e-4f);
        }
    }
    // A box tilted half in: its wet half is a triangle-cut shape below the line.
    b2PolygonShape square;
    square.SetAsBox(0.5f, 0.5f);
    b2Vec2 c;
    const float tilted = eng::BuoyancyController::submergedArea(square, up, surface, b2Transform({0, 4}, b2Rot(0.3f)), c);
    EXPECT_NEAR(tilted, 0.5f, 1e-4f);  // a line through the centre halves it
    EXPECT_GT(c.y, 4.2f);
}

TEST(BuoyancyController, ABoxOfDensityOneFloatsHalfUnderInAFluidOfTwo) {
    b2World world(b2Vec2(0, 1.5f));
    eng::BuoyancyController water;
    makePool(water);
    b2Body* crate = makeBox(world, b2Vec2(2, 3.5f), 0.2f, 0.2f, 1);  // dropped from above
    water.addBody(crate);
    step(world, water, 600);
    b2Vec2 c;
    const float wet = eng::BuoyancyController::submergedArea(*crate->GetFixtureList()->GetShape(), water.normal,
                                                             water.offset, crate->GetTransform(), c);
    EXPECT_NEAR(wet / 0.16f, 0.5f, 0.01f);
    EXPECT_NEAR(crate->GetPosition().y, 4.1f, 0.005f);
    EXPECT_LT(crate->GetLinearVelocity().Length(), 1e-3f);
    // Flat is unstable for a square of half the fluid's density: the lift at
    // the wet part's centroid tips it until it floats corner down.
    EXPECT_NEAR(std::fabs(std::remainder(crate->GetAngle(), kPi / 2)), kPi / 4, 0.01f);
}

TEST(BuoyancyController, ASubmergedBoxRisesAtItsTerminalSpeed) {
    b2World world(b2Vec2(0, 1.5f));
    eng::BuoyancyController water;
    makePool(water);
    b2Body* crate = makeBox(world, b2Vec2(2, 9), 0.2f, 0.2f, 1);
    water.addBody(crate);
    step(world, water, 45);  // three seconds: many times its 1/7 s time constant
    // Lift minus weight, (2 - 1) g A, meets the drag 7 A v.
    const float terminal = (2.0f - 1.0f) * 1.5f / 7.0f;
    EXPECT_NEAR(-crate->GetLinearVelocity().y, terminal, 0.01f * terminal);
    EXPECT_NEAR(crate->GetLinearVelocity().x, 0.0f, 1e-5f);

    // A fluid flowing sideways carries it along at the flow's speed.
    water.velocity = b2Vec2(0.3f, 0);
    step(world, water, 15);
    EXPECT_NEAR(crate->GetLinearVelocity().x, 0.3f, 0.003f);
}

TEST(BuoyancyController, AngularDragSlowsASpinBySubmergedAreaOverMass) {
    b2World world(b2Vec2(0, 0));  // no gravity: no lift, only drag
    eng::BuoyancyController water;
    makePool(water);
    water.useWorldGravity = false;
    b2Body* ball = makeBall(world, b2Vec2(0, 8), 0.3f, 1);
    ball->SetAngularVelocity(4);
    water.addBody(ball);
    step(world, water, 15);
    // d(omega)/dt = -angularDrag x area / mass x omega = -omega for density 1.
    EXPECT_NEAR(ball->GetAngularVelocity(), 4 * std::pow(1 - kStep, 15), 0.01f);
    EXPECT_NEAR(ball->GetLinearVelocity().Length(), 0.0f, 1e-5f);
}

TEST(BuoyancyController, LeavesDryAndDetachedBodiesAlone) {
    b2World world(b2Vec2(0, 1.5f));
    eng::BuoyancyController water;
    makePool(water);
    b2Body* dry = makeBall(world, b2Vec2(0, 1), 0.1f, 1);
    b2Body* detached = makeBall(world, b2Vec2(3, 6), 0.1f, 1);
    water.addBody(dry);
    water.addBody(detached);
    EXPECT_TRUE(water.removeBody(detached));
    EXPECT_FALSE(water.removeBody(detached));
    step(world, water, 10);
    EXPECT_NEAR(dry->GetLinearVelocity().y, 1.5f * 10 * kStep, 1e-5f);  // free fall
    EXPECT_NEAR(detached->GetLinearVelocity().y, 1.5f * 10 * kStep, 1e-5f);
    water.forgetBody(dry);
    EXPECT_TRUE(water.bodies().empty());
}
