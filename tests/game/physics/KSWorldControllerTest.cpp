// Force controllers stepped by a KSWorld: they act at every step just before
// Box2D's, and a destroyed body never stays in one.

#include <gtest/gtest.h>

#include "engine/physics/BuoyancyController.h"
#include "engine/physics/ConstantAccelController.h"
#include "physics/KSBall.h"
#include "physics/KSBox.h"
#include "physics/KSWorld.h"

namespace {

constexpr double kStep = 1.0 / 15;

}  // namespace

TEST(KSWorldController, ConstantAccelerationAddsADtPerStepUntilDetached) {
    KSWorld world(0, 0);
    // The wind of a stage element blowing at -45 degrees with power 10.
    const b2Vec2 a(7.0710678f, -7.0710678f);
    auto wind = std::make_shared<eng::ConstantAccelController>(a);
    world.addController(wind);
    world.addController(wind);  // once only
    EXPECT_EQ(world.controllers().size(), 1u);

    KSBox light, heavy, outside;
    light.build(world);
    heavy.setDensity(50);
    heavy.setDefPosition(100, 0);
    heavy.build(world);
    outside.setDefPosition(300, 0);
    outside.build(world);
    EXPECT_TRUE(wind->addBody(light.body));
    EXPECT_TRUE(wind->addBody(heavy.body));
    EXPECT_FALSE(wind->addBody(heavy.body));
    EXPECT_TRUE(world.isControlled(light.body));
    EXPECT_FALSE(world.isControlled(outside.body));

    for (int n = 1; n <= 3; ++n) {
        world.step(kStep, 10, 10);
        for (b2Body* b : {light.body.get(), heavy.body.get()}) {
            EXPECT_NEAR(b->GetLinearVelocity().x, n * a.x * kStep, 1e-5);  // whatever the mass
            EXPECT_NEAR(b->GetLinearVelocity().y, n * a.y * kStep, 1e-5);
        }
        EXPECT_EQ(outside.body->GetLinearVelocity(), b2Vec2(0, 0));
    }
    EXPECT_TRUE(wind->removeBody(light.body));
    const b2Vec2 before = light.body->GetLinearVelocity();
    world.step(kStep, 10, 10);
    EXPECT_EQ(light.body->GetLinearVelocity(), before);
    EXPECT_NEAR(heavy.body->GetLinearVelocity().x, 4 * a.x * kStep, 1e-5);

    world.removeController(wind.get());
    world.step(kStep, 10, 10);
    EXPECT_NEAR(heavy.body->GetLinearVelocity().x, 4 * a.x * kStep, 1e-5);
}

TEST(KSWorldController, DestroyedBodiesLeaveNoEntryBehind) {
    KSWorld world(0, 1.5);
    auto wind = std::make_shared<eng::ConstantAccelController>(b2Vec2(1, 0));
    auto water = std::make_shared<eng::BuoyancyController>();
    water->density = 2;
    world.addController(wind);
    world.addController(water);

    KSBox frog, crate;
    frog.build(world);
    crate.build(world);
    KSBall pellet;
    pellet.setSize(4);
    pellet.build(world);
    wind->addBody(frog.body);
    water->addBody(crate.body);
    water->addBody(pellet.body);

    frog.destroy(world);
    EXPECT_TRUE(wind->bodies().empty());
    // Destroyed on the Box2D world directly: the world still hears of it.
    world.engine().DestroyBody(pellet.body);
    EXPECT_EQ(water->bodies().size(), 1u);
    EXPECT_FALSE(world.isControlled(pellet.body));
    world.step(kStep, 10, 10);  // would read freed bodies otherwise (the sanitiser build sees it)

    world.clearWorld();
    EXPECT_TRUE(water->bodies().empty());
    EXPECT_TRUE(world.controllers().empty());
}
