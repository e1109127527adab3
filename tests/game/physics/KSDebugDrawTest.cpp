// The debug picture and the joint lines are vector drawings in pixels of
// what the world holds.

#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "physics/JointSprite.h"
#include "physics/KSBall.h"
#include "physics/KSBox.h"
#include "physics/KSWorld.h"

TEST(KSDebugDraw, DrawsTheWorldInPixelsOnANewContainer) {
    KSWorld world(0, 0);
    eng::Sprite stage;
    KSBox box;
    box.setDefPosition(240, 400);
    box.build(world);
    KSBall ball;
    ball.setSize(30);
    ball.setDefPosition(100, 100);
    ball.build(world);

    world.setDebugDraw(stage);
    ASSERT_NE(KSWorld::debugSprite, nullptr);
    EXPECT_EQ(stage.numChildren(), 1);
    EXPECT_EQ(stage.getChildAt(0), KSWorld::debugSprite.get());
    world.step();  // a step redraws the picture
    auto* shape = dynamic_cast<eng::Shape*>(KSWorld::debugSprite->getChildAt(0));
    ASSERT_NE(shape, nullptr);
    const eng::Rectangle drawn = shape->graphics().bounds();
    EXPECT_NEAR(drawn.left(), 70, 1.5);     // the ball's left edge, plus half a line
    EXPECT_NEAR(drawn.top(), 70, 1.5);
    EXPECT_NEAR(drawn.right(), 250, 2.5);   // the box's right edge (with Box2D's skin)
    EXPECT_NEAR(drawn.bottom(), 410, 2.5);

    box.setPosition(400, 700);
    world.drawDebugData();
    EXPECT_NEAR(shape->graphics().bounds().bottom(), 710, 2.5);

    // A second debug drawing replaces the first container; shapes are drawn
    // whatever the flags, which only add: here the frames of the centres of
    // mass, 40 px axes, the ground body's at the origin.
    world.setDebugDraw(stage, b2Draw::e_centerOfMassBit);
    EXPECT_EQ(stage.numChildren(), 1);
    world.drawDebugData();
    auto* again = dynamic_cast<eng::Shape*>(KSWorld::debugSprite->getChildAt(0));
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->graphics().bounds().bottom(), 740, 1);
    EXPECT_NEAR(again->graphics().bounds().left(), 0, 1);
    EXPECT_NEAR(again->graphics().bounds().top(), 0, 1);
    stage.removeChildren();
    KSWorld::debugSprite.reset();
}

TEST(JointSprite, DrawsItsDistanceAndPrismaticJointsAsLines) {
    KSWorld world(0, 0);
    eng::Sprite layer;
    JointSprite maker(0x336699, &layer);
    EXPECT_EQ(layer.numChildren(), 1);
    KSBox a, b;
    a.setDefPosition(100, 100);
    a.build(world);
    b.setDefPosition(300, 200);
    b.build(world);
    maker.setDistanceJoint(world, "rod", a.body, b.body, a.body->GetPosition(), b.body->GetPosition());
    maker.setRotateJoint(world, "pin", a.body);  // not drawn
    maker.drawJoint();
    const eng::Rectangle drawn = maker.shape->graphics().bounds();
    EXPECT_NEAR(drawn.left(), 100, 1);
    EXPECT_NEAR(drawn.right(), 300, 1);
    EXPECT_NEAR(drawn.bottom(), 200, 1);

    maker.setParent(nullptr);
    EXPECT_EQ(layer.numChildren(), 0);
    b.destroy(world);  // the rod goes with b: nothing left to draw
    maker.drawJoint();
    EXPECT_TRUE(maker.shape->graphics().bounds().isEmpty());
}
