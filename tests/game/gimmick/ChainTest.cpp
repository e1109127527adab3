// Ropes and chain balls: their links and where they hang, the filters of
// links and ball, swinging on their pins, the rigid arm of a chain ball
// whose end lies aside, and dragging the last link or the ball.

#include "GimmickFixture.h"

#include <algorithm>

#include "engine/display/Sprite.h"
#include "gimmick/Bit.h"
#include "physics/KSBox.h"

namespace {

using ChainTest = GimmickTest;

bool collide(const b2Body* a, const b2Body* b) {
    b2ContactFilter filter;  // Box2D's own rule for category and mask bits
    return filter.ShouldCollide(const_cast<b2Fixture*>(a->GetFixtureList()), const_cast<b2Fixture*>(b->GetFixtureList()));
}

// Where the body holds the world point `p` (pixels), in its own frame (pixels).
b2Vec2 localPx(const b2Body* b, const b2Vec2& p) {
    const b2Vec2 l = b->GetLocalPoint(b2Vec2(p.x / 100, p.y / 100));
    return b2Vec2(l.x * 100, l.y * 100);
}

TEST_F(ChainTest, RopeLinksAndWhereTheyHang) {
    struct Case {
        double x, y, length;
        std::size_t links;
    };
    const Case cases[] = {{510, 1190, 400, 20}, {100, 50, 390, 19}, {100, 50, 20, 1}, {100, 50, 39.9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        GManager::reset();
        read("<rope x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) + "\" length=\"" +
             std::to_string(c.length) + "\"/>");
        const Rope& rope = *GManager::rope.at(0);
        ASSERT_EQ(rope.chain.size(), c.links);
        ASSERT_EQ(rope.image.size(), c.links);
        for (std::size_t i = 0; i < c.links; ++i) {
            EXPECT_NEAR(px(rope.chain.body(i)).x, c.x, 1e-3);
            EXPECT_NEAR(px(rope.chain.body(i)).y, c.y + 20 * (i + 1) - 1, 2e-3);
            // Before the first step the pictures stand one pitch apart from the hanging point.
            EXPECT_FLOAT_EQ(rope.image[i]->y, static_cast<float>(c.y + 20 * i));
        }
        // Link 0 turns about a pin 10 px below the hanging point.
        b2Joint* pin = rope.chain.joints[0].get();
        EXPECT_EQ(pin->GetBodyB(), world->getGroundBody());
        EXPECT_NEAR(pin->GetAnchorA().x * 100, c.x, 1e-3);
        EXPECT_NEAR(pin->GetAnchorA().y * 100, c.y + 10, 2e-3);
        EXPECT_FALSE(static_cast<b2RevoluteJoint*>(pin)->IsLimitEnabled());
        for (std::size_t i = 1; i < c.links; ++i) {
            auto* j = static_cast<b2RevoluteJoint*>(rope.chain.joints[i].get());
            EXPECT_TRUE(j->IsLimitEnabled());
            EXPECT_FLOAT_EQ(j->GetLowerLimit(), -0.5f);
            EXPECT_FLOAT_EQ(j->GetUpperLimit(), 0.5f);
            EXPECT_NEAR(j->GetAnchorA().y * 100, c.y + 20 * i + 9, 2e-3);
        }
    }
    EXPECT_EQ(KMouse::pickKeys().size(), 0u);
}

TEST_F(ChainTest, WhatLinksAndBallsPassThrough) {
    read(R"(<rope x="100" y="50" length="100"/>
            <chainball startX="300" startY="50" endX="300" endY="150" radius="20"/>
            <gbox left="0" top="400" right="40" bottom="440"/>)");
    const b2Body* wall = KSBox::makeBox(*world, true, 240, 700, 240, 20, Bit::CATEGORY_WALL, Bit::MASK_WALL);
    const b2Body* frogBody = KSBox::makeBox(*world, false, 240, 600, 20, 20, Bit::CATEGORY_FROG, Bit::MASK_FROG);
    const b2Body* crate = GManager::box[0]->getBody();
    const LinkChain& rope = GManager::rope[0]->chain;
    const LinkChain& chain = GManager::chainBall[0]->chain;
    const b2Body* ball = GManager::chainBall[0]->ball.body;
    struct Case {
        const char* what;
        const b2Body *a, *b;
        bool collide;
    };
    const Case cases[] = {
        {"top rope link and terrain", rope.body(0), wall, false},
        {"top rope link and crate", rope.body(0), crate, false},
        {"top rope link and frog", rope.body(0), frogBody, true},
        {"lower rope link and terrain", rope.body(1), wall, true},
        {"lower rope link and crate", rope.body(1), crate, true},
        {"lower rope link and frog", rope.body(1), frogBody, true},
        {"two rope links", rope.body(1), rope.body(2), false},
        {"two chain links", chain.body(1), chain.body(2), false},
        {"chain link and terrain", chain.body(0), wall, true},
        {"the ball and its links", ball, chain.last(), false},
        {"the ball and a crate", ball, crate, true},
        {"the ball and terrain", ball, wall, true},
        {"the ball and a frog", ball, frogBody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(collide(c.a, c.b), c.collide);
    }
    EXPECT_TRUE(UserData::isKind(rope.body(0), ID::ROPE));
    EXPECT_EQ(UserData::of(rope.body(0)), UserData::of(rope.body(4)));  // one tag for the whole rope
    EXPECT_TRUE(UserData::isKind(chain.body(0), ID::CHAINBALL_ROPE));
    EXPECT_NE(UserData::of(chain.body(0)), UserData::of(chain.body(1)));  // a tag of its own per link
    EXPECT_TRUE(UserData::isKind(ball, ID::CHAINBALL));
    EXPECT_TRUE(rope.body(0)->IsBullet() && chain.body(0)->IsBullet());
}

TEST_F(ChainTest, ARopeHangsAndSwingsOnItsPin) {
    read(R"(<rope x="240" y="100" length="200"/>)");
    const Rope& rope = *GManager::rope[0];
    frame(30);  // hangs still
    EXPECT_NEAR(px(rope.chain.last()).x, 240, 0.5);
    CallBack::doFunction();
    EXPECT_FLOAT_EQ(rope.image.back()->x, px(rope.chain.last()).x);  // pictures follow the links

    rope.chain.last()->ApplyLinearImpulse(b2Vec2(0.05f, 0), rope.chain.last()->GetWorldCenter(), true);
    float right = 0, left = 1e9f;
    for (int i = 0; i < 120; ++i) {
        frame();
        right = std::max(right, px(rope.chain.last()).x);
        left = std::min(left, px(rope.chain.last()).x);
        const b2Vec2 pin = rope.chain.joints[0]->GetAnchorA();
        ASSERT_NEAR(pin.x * 100, 240, 1) << "frame " << i;
        ASSERT_NEAR(pin.y * 100, 110, 1) << "frame " << i;
        for (std::size_t k = 1; k < rope.chain.size(); ++k) {
            auto* j = static_cast<b2RevoluteJoint*>(rope.chain.joints[k].get());
            ASSERT_LE(std::fabs(j->GetJointAngle()), 0.5 + 0.05) << "joint " << k << " frame " << i;
            // Neighbouring links stay pinned at their seam.
            ASSERT_LE((j->GetAnchorA() - j->GetAnchorB()).Length() * 100, 1) << "joint " << k << " frame " << i;
        }
    }
    EXPECT_GT(right, 240 + 30);  // it swings out to the right ...
    EXPECT_LT(left, 240 - 10);   // ... and back past the middle
}

TEST_F(ChainTest, AChainBallHangsItsBallAtTheEndPoint) {
    read(R"(<chainball startX="350" startY="1150" endX="350" endY="1350" radius="30"/>)");
    const ChainBall& c = *GManager::chainBall[0];
    ASSERT_EQ(c.chain.size(), 10u);
    EXPECT_NEAR(px(c.chain.last()).y, 1349, 2e-3);
    EXPECT_NEAR(px(c.ball.body).x, 350, 1e-3);
    EXPECT_NEAR(px(c.ball.body).y, 1350, 2e-3);
    // Pictures are placed relative to the start point, the sprite's place.
    EXPECT_FLOAT_EQ(c.sprite->x, 350);
    EXPECT_FLOAT_EQ(c.sprite->y, 1150);
    EXPECT_NEAR(c.ballImage->y, 200, 1e-2);
    EXPECT_NEAR(c.anchorImage->y, 200, 1e-2);
    EXPECT_NEAR(c.ropeImage[9]->y, 199, 1e-2);
    EXPECT_FALSE(c.sprite->touchable);
    // Left alone it hangs straight: its overlapping links never push apart.
    frame(60);
    for (std::size_t i = 0; i < c.chain.size(); ++i) EXPECT_NEAR(px(c.chain.body(i)).x, 350, 0.5) << i;
    EXPECT_NEAR(px(c.ball.body).x, 350, 0.5);
    EXPECT_EQ(world->engine().GetContactCount(), 0);
}

TEST_F(ChainTest, AChainBallWithItsEndAsideSwingsAsOnARigidArm) {
    read(R"(<chainball startX="200" startY="100" endX="300" endY="220" radius="20"/>)");
    const ChainBall& c = *GManager::chainBall[0];
    ASSERT_EQ(c.chain.size(), 7u);  // 156 px / 20
    for (std::size_t i = 0; i < c.chain.size(); ++i) EXPECT_NEAR(px(c.chain.body(i)).x, 200, 1e-3) << i;
    EXPECT_NEAR(px(c.ball.body).x, 300, 1e-3);
    EXPECT_NEAR(px(c.ball.body).y, 220, 1e-3);
    const b2Vec2 offset = localPx(c.chain.last(), px(c.ball.body));
    float lowest = 0, highest = 1e9f;
    for (int i = 0; i < 90; ++i) {
        frame();
        lowest = std::max(lowest, px(c.ball.body).y);
        highest = std::min(highest, px(c.ball.body).y);
        const b2Vec2 now = localPx(c.chain.last(), px(c.ball.body));
        // The joint gives a little under the swing's load at 1/15 s steps, and
        // springs back; a joint elsewhere would move the ball by its arm.
        ASSERT_LE((now - offset).Length(), 15) << "frame " << i;
        ASSERT_NEAR(c.chain.joints[0]->GetAnchorA().x * 100, 200, 1) << "frame " << i;
    }
    EXPECT_GT(lowest - highest, 60);  // it swings
}

TEST_F(ChainTest, PickableRopesAndChainBallsAreDraggedByTheirEnds) {
    read(R"(<rope x="100" y="50" length="200" pickable="true"/>
            <chainball startX="300" startY="50" endX="300" endY="250" radius="25" pickable="true"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    const Rope& rope = *GManager::rope[0];
    const ChainBall& cb = *GManager::chainBall[0];
    // Only the last link carries the halo, just under its picture, with the outline on top.
    ASSERT_TRUE(rope.pickableShape && rope.pickableLine);
    const int last = rope.sprite->getChildIndex(rope.image.back().get());
    EXPECT_EQ(rope.sprite->getChildIndex(rope.pickableShape.get()), last - 1);
    EXPECT_EQ(rope.sprite->getChildIndex(rope.pickableLine.get()), rope.sprite->numChildren() - 1);
    EXPECT_NEAR(rope.pickableLine->graphics().bounds().width, 16 + 3, 0.5);  // a 3 px outline
    ASSERT_TRUE(cb.pickableShape);
    EXPECT_EQ(KMouse::pickKeys(), (std::vector<std::string>{"chainBall0", "rope0"}));

    frame(5);
    // Dragging the rope's end 120 px to the right: it follows, the top stays on its pin.
    const b2Vec2 end = px(rope.chain.last());
    ASSERT_TRUE(KMouse::onMouseDown(end.x, end.y));
    ASSERT_TRUE(KMouse::onMouseLoop(end.x + 120, end.y - 40));
    frame(40);
    EXPECT_GT(px(rope.chain.last()).x, end.x + 80);
    EXPECT_NEAR(rope.chain.joints[0]->GetAnchorA().x * 100, 100, 1.5);
    EXPECT_NEAR(rope.chain.joints[0]->GetAnchorA().y * 100, 60, 1.5);
    CallBack::doFunction();
    EXPECT_FLOAT_EQ(rope.pickableShape->x, px(rope.chain.last()).x);  // the halo follows the last link
    EXPECT_TRUE(KMouse::onMouseUp(0, 0));

    // The chain ball is held by its ball.
    const b2Vec2 ball = px(cb.ball.body);
    ASSERT_TRUE(KMouse::onMouseDown(ball.x, ball.y));
    EXPECT_EQ(KMouse::getJoint()->GetBodyB(), cb.ball.body.get());
    ASSERT_TRUE(KMouse::onMouseLoop(ball.x - 100, ball.y - 50));
    frame(40);
    EXPECT_LT(px(cb.ball.body).x, ball.x - 60);
    EXPECT_TRUE(KMouse::onMouseUp(0, 0));
}

}  // namespace
