// Crates and balls: where their bodies stand, what they are made of, their
// pictures following them, and the halo that marks a pickable one.

#include "GimmickFixture.h"

#include <numbers>

#include "engine/display/Sprite.h"
#include "gimmick/Bit.h"
#include "gimmick/PickableHalo.h"

namespace {

using CrateBallTest = GimmickTest;

TEST(PickableHalo, CrateHalosGrowBySixTenthsOfTheShorterSide) {
    struct Case {
        double w, h, scaleX, scaleY;
    };
    const Case cases[] = {{200, 32, 1.096, 1.6}, {32, 200, 1.6, 1.096}, {50, 50, 1.6, 1.6}, {60, 40, 1.4, 1.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const eng::Point s = PickableHalo::crateScale(c.w, c.h);
        EXPECT_NEAR(s.x, c.scaleX, 1e-6);
        EXPECT_NEAR(s.y, c.scaleY, 1e-6);
        // Both sides grow by the same number of pixels.
        EXPECT_NEAR(c.w * s.x - c.w, c.h * s.y - c.h, 1e-4);
    }
}

TEST_F(CrateBallTest, ACrateStandsOnItsRectangleTurnedAndFollowedByItsPicture) {
    read(R"(<gbox left="100" top="200" right="300" bottom="232" rotate="30"/>)");
    const GBox& crate = *GManager::box.at(0);
    const b2Body* b = crate.getBody();
    EXPECT_NEAR(px(b).x, 200, 1e-3);
    EXPECT_NEAR(px(b).y, 216, 1e-3);
    EXPECT_NEAR(b->GetAngle(), std::numbers::pi / 6, 1e-6);
    EXPECT_EQ(b->GetType(), b2_dynamicBody);
    EXPECT_TRUE(b->IsSleepingAllowed());
    EXPECT_TRUE(UserData::isKind(b, ID::BOX));
    const b2Fixture* f = b->GetFixtureList();
    EXPECT_EQ(f->GetFilterData().categoryBits, Bit::CATEGORY_BOX);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.8f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
    // The picture stands where the body is (run once at once), then follows it.
    EXPECT_FLOAT_EQ(crate.sprite->x, 200);
    EXPECT_FLOAT_EQ(crate.sprite->y, 216);
    EXPECT_NEAR(crate.sprite->rotation, std::numbers::pi / 6, 1e-6);
    EXPECT_FALSE(crate.sprite->touchable);
    frame(10);
    EXPECT_GT(px(b).y, 230);  // falls
    CallBack::doFunction();
    EXPECT_FLOAT_EQ(crate.sprite->y, px(b).y);
    EXPECT_FLOAT_EQ(crate.sprite->rotation, b->GetAngle());
    // Its face is a 200 x 32 bitmap-filled rectangle under a 4 px outline.
    EXPECT_EQ(crate.pickableShape, nullptr);
    const eng::Rectangle face = crate.face->graphics().bounds();
    EXPECT_NEAR(face.width, 204, 0.5);
    EXPECT_NEAR(face.height, 36, 0.5);
}

TEST_F(CrateBallTest, HalosPulseOnTheMainClock) {
    read(R"(<gbox left="100" top="200" right="300" bottom="232" pickable="true"/>
            <ball x="400" y="100" radius="20" pickable="true"/>)");
    const GBox& crate = *GManager::box.at(0);
    const Ball& ball = *GManager::ball.at(0);
    ASSERT_TRUE(crate.pickableShape && ball.pickableShape);
    // The crate's outline is 6 px wide when pickable, the ball's stays 4 px.
    EXPECT_NEAR(crate.face->graphics().bounds().width, 206, 0.5);
    EXPECT_NEAR(ball.outline->graphics().bounds().width, 44, 0.5);
    // Halos lie under the pictures, centred on them.
    EXPECT_EQ(crate.sprite->getChildIndex(crate.pickableShape.get()), 0);
    EXPECT_EQ(ball.sprite->getChildIndex(ball.pickableShape.get()), 0);

    eng::Juggler* clock = Manager::getJuggler(Manager::JUGGLER_MAIN);
    struct Moment {
        double at;  // seconds since the build
        float crateX, crateY, ballScale, alpha;
    };
    const float e = 0.125f;  // ease-in (cubic) half way through a pulse
    const Moment moments[] = {
        {0.5, 1 + 0.096f * e, 1 + 0.6f * e, 1 + 0.2f * e, 1 - e},
        {1.0, 1.096f, 1.6f, 1.2f, 0.0f},
        {1.1, 1.096f, 1.6f, 1.2f, 0.0f},  // the gap between two pulses
        {1.7, 1 + 0.096f * e, 1 + 0.6f * e, 1 + 0.2f * e, 1 - e},  // the next pulse, again from scale 1
    };
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        clock->advanceTime(m.at - now);
        now = m.at;
        EXPECT_NEAR(crate.pickableShape->scaleX, m.crateX, 1e-3);
        EXPECT_NEAR(crate.pickableShape->scaleY, m.crateY, 1e-3);
        EXPECT_NEAR(crate.pickableShape->alpha, m.alpha, 1e-3);
        EXPECT_NEAR(ball.pickableShape->scaleX, m.ballScale, 1e-3);
        EXPECT_NEAR(ball.pickableShape->scaleY, m.ballScale, 1e-3);
        EXPECT_NEAR(ball.pickableShape->alpha, m.alpha, 1e-3);
    }
}

TEST_F(CrateBallTest, BallsOfTheStageAndGearHubs) {
    read(R"(<ball x="150" y="100" radius="25" density="2" rotate="45"/>)");
    const Ball& ball = *GManager::ball.at(0);
    const b2Body* b = ball.getBody();
    EXPECT_NEAR(px(b).x, 150, 1e-3);
    EXPECT_NEAR(px(b).y, 100, 1e-3);
    EXPECT_FLOAT_EQ(b->GetAngle(), 0);  // a ball's rotate turns nothing
    EXPECT_FALSE(b->IsSleepingAllowed());
    EXPECT_EQ(UserData::of(b), nullptr);
    const b2Fixture* f = b->GetFixtureList();
    EXPECT_EQ(f->GetFilterData().categoryBits, 0xFFFF);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_FLOAT_EQ(f->GetDensity(), 2);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
    // The picture is 2 x radius wide, centred on the body, and follows it.
    ASSERT_TRUE(ball.image->texture());
    EXPECT_NEAR(ball.image->width(), 50, 1e-3);
    EXPECT_FLOAT_EQ(ball.sprite->x, 150);
    EXPECT_FLOAT_EQ(ball.sprite->pivotX, 25);
    frame(5);
    CallBack::doFunction();
    EXPECT_FLOAT_EQ(ball.sprite->y, px(b).y);

    // A ball made without a material record is a gear hub: restitution 0.5.
    Ball hub(*world, 300, 300, 40);
    EXPECT_FLOAT_EQ(hub.getBody()->GetFixtureList()->GetRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(hub.getBody()->GetFixtureList()->GetDensity(), 1);
    hub.destroy(*world);
    EXPECT_EQ(hub.getBody(), nullptr);
}

}  // namespace
