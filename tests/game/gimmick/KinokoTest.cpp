// Mushrooms: the bouncy disc, the push a frog gets along its travel, the
// wobble (by contact or by tap) and its four-frame guard.

#include "GimmickFixture.h"

#include <numbers>

#include "chara/FrogBase.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"
#include "gimmick/Bit.h"
#include "physics/KSBox.h"

namespace {

using KinokoTest = GimmickTest;

TEST_F(KinokoTest, AStaticBouncyDiscWhosePictureAloneTurns) {
    read(R"(<kinoko x="200" y="300" radius="45" rotate="180"/>)");
    const Kinoko& k = *GManager::kinoko.at(0);
    const b2Body* b = k.getBody();
    EXPECT_EQ(b->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(b->GetAngle(), 0);
    EXPECT_NEAR(px(b).x, 200, 1e-3);
    EXPECT_NEAR(px(b).y, 300, 1e-3);
    EXPECT_TRUE(UserData::isKind(b, ID::KINOKO));
    const b2Fixture* f = b->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.45f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 2);
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    ASSERT_TRUE(k.image->texture());
    EXPECT_FLOAT_EQ(k.image->scaleX, 1.5f);
    EXPECT_FLOAT_EQ(k.image->scaleY, 1.5f);
    EXPECT_NEAR(k.image->rotation, std::numbers::pi, 1e-6);
    EXPECT_FLOAT_EQ(k.image->x, 200);
    EXPECT_TRUE(k.image->touchable);
}

TEST_F(KinokoTest, ContactReplacesTheFrogsVelocityByAPushAlongItsTravel) {
    read(R"(<kinoko x="200" y="300" radius="30"/>)");
    b2Body* mushroom = GManager::kinoko[0]->getBody();
    struct Case {
        float vx, vy;  // the frog's velocity before, m/s
        float dx, dy;  // the push's direction
    };
    const Case cases[] = {{3, 4, 0.6f, 0.8f}, {0, 0, 1, 0}, {-2, 0, -1, 0}, {0, -5, 0, -1}};
    for (const bool frogFirst : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.vx << ", " << c.vy << (frogFirst ? " frog first" : " frog second"));
            b2Body* f = frog(100, 100);
            f->SetLinearVelocity(b2Vec2(c.vx, c.vy));
            const bool result =
                frogFirst ? Kinoko::contactKinoko(f, mushroom) : Kinoko::contactKinoko(mushroom, f);
            EXPECT_FALSE(result);
            const float speed = static_cast<float>(FrogBase::COIN_POWER_NORMAL) / f->GetMass();
            EXPECT_NEAR(f->GetLinearVelocity().x, c.dx * speed, 1e-4);
            EXPECT_NEAR(f->GetLinearVelocity().y, c.dy * speed, 1e-4);
            world->destroyBody(f);
        }
    }
    // A pair that is not a frog and a mushroom is left alone.
    KSBox crate;
    crate.setDefPosition(100, 100);
    b2Body* other = crate.build(*world, std::make_shared<UserData>(ID::BOX));
    other->SetLinearVelocity(b2Vec2(1, 2));
    EXPECT_FALSE(Kinoko::contactKinoko(other, mushroom));
    EXPECT_EQ(other->GetLinearVelocity(), b2Vec2(1, 2));
    EXPECT_EQ(mushroomPlays(), 1u);  // the frogs above wobbled it once; the crate did not
}

TEST_F(KinokoTest, AFrogLandingOnAMushroomIsThrownBack) {
    read(R"(<kinoko x="240" y="500" radius="40"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    b2Body* f = frog(240, 300);
    f->SetLinearVelocity(b2Vec2(0, 1.5f));  // falling onto the top of the mushroom
    float lowest = 0;
    int frames = 0;
    while (frames < 40 && f->GetLinearVelocity().y >= 0) {
        frame();
        lowest = std::max(lowest, px(f).y);
        ++frames;
    }
    ASSERT_LT(f->GetLinearVelocity().y, 0) << "no rebound within 40 frames";
    // Pushed at 0.2 N s along its fall, then bounced with restitution 2: it
    // leaves upwards faster than the push alone would send it down.
    const float pushSpeed = static_cast<float>(FrogBase::COIN_POWER_NORMAL) / f->GetMass();
    EXPECT_GT(-f->GetLinearVelocity().y, pushSpeed);
    EXPECT_LT(lowest, 500 - 40 - 24 + 2);  // it never sank into the mushroom
    EXPECT_EQ(mushroomPlays(), 1u);
    frame(10);
    EXPECT_LT(px(f).y, lowest - 20);  // and it rises
}

TEST_F(KinokoTest, OneWobbleInFourFramesAndItsScales) {
    read(R"(<kinoko x="200" y="300" radius="60"/>)");
    Kinoko& k = *GManager::kinoko.at(0);
    b2Body* f = frog(200, 200);
    const float speed = static_cast<float>(FrogBase::COIN_POWER_NORMAL) / f->GetMass();
    Kinoko::contactKinoko(f, k.getBody());
    f->SetLinearVelocity(b2Vec2(0, 3));
    Kinoko::contactKinoko(f, k.getBody());  // a second touch at once: a second push ...
    EXPECT_NEAR(f->GetLinearVelocity().y, speed, 1e-4);
    EXPECT_EQ(mushroomPlays(), 1u);  // ... but no second wobble
    EXPECT_EQ(k.touchCount, Kinoko::TOUCH_FRAMES);

    // The wobble, in multiples of the resting scale 2.
    eng::Juggler* clock = Manager::getJuggler(Manager::JUGGLER_MAIN);
    for (const Kinoko::WobbleStep& s : Kinoko::WOBBLE) {
        SCOPED_TRACE(s.seconds);
        clock->advanceTime(s.seconds);
        EXPECT_NEAR(k.image->scaleX, 2 * s.scaleX, 1e-3);
        EXPECT_NEAR(k.image->scaleY, 2 * s.scaleY, 1e-3);
    }
    clock->advanceTime(1);
    EXPECT_FLOAT_EQ(k.image->scaleX, 2);

    // The guard runs down with the mushroom's step: three frames still guard.
    for (int i = 0; i < 3; ++i) {
        k.process();
        k.startBoundAnimation();
    }
    EXPECT_EQ(mushroomPlays(), 1u);
    k.process();
    k.startBoundAnimation();
    EXPECT_EQ(mushroomPlays(), 2u);
}

TEST_F(KinokoTest, ATapWobblesItEvenWhileObjectsMayNotBeTouched) {
    read(R"(<kinoko x="200" y="300" radius="30"/>)");
    eng::Sprite layer;
    GManager::build(layer);
    int reachedLayer = 0;
    layer.addEventListener(eng::EventType::TOUCH, [&](eng::Event&) { ++reachedLayer; });
    Manager::setEnableTouch(false);
    const auto tap = [&](eng::TouchPhase phase) {
        eng::Touch t;
        t.phase = phase;
        t.target = GManager::kinoko[0]->image.get();
        eng::TouchEvent ev({t});
        GManager::kinoko[0]->image->dispatchEvent(ev);
    };
    tap(eng::TouchPhase::Moved);
    EXPECT_EQ(mushroomPlays(), 0u);
    tap(eng::TouchPhase::Began);
    EXPECT_EQ(mushroomPlays(), 1u);
    EXPECT_EQ(reachedLayer, 2);  // the stage still sees the touches
}

}  // namespace
