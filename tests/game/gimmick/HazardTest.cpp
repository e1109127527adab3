// Bombs, dusters and the attacker on a real stage world, frame by frame.

#include <cmath>
#include <string>

#include "HazardFixture.h"
#include "engine/display/Image.h"
#include "gimmick/Attacker.h"
#include "gimmick/Bomb.h"
#include "gimmick/Duster.h"

namespace {

class Hazards : public HazardStage {
protected:
    Bomb& bomb(double x = 240, double y = 300) {
        const std::string xml = "<bomb x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
        GManager::addBomb(element(xml.c_str()));
        GManager::build(layer);
        return *GManager::bomb.back();
    }
    // Sets the bomb off and plays frames until its count reaches n.
    void countTo(Bomb& b, int n) {
        b.tag->set("isBreak", true);
        while (b.animCount < n) frame();
    }
    static int liveBodies(KSWorld& w) { return w.engine().GetBodyCount(); }
};

TEST_F(Hazards, ATouchSetsTheBombOffOnItsTimeline) {
    Bomb& b = bomb();
    const int bodies = liveBodies(world);  // ground, bomb, blast sensor
    EXPECT_EQ(bodies, 3);
    EXPECT_FALSE(b.sensor.body->IsEnabled());
    frames(70);  // 2 s of delay, then the pulse grows
    EXPECT_EQ(b.animCount, 0);
    EXPECT_GT(b.image->scaleX, 1.0f);

    // A frog bumps the bomb: its count starts.
    KSBall& f = frog(240, 250, 12);
    f.setLinearVelocity(0, 2);
    for (int i = 0; i < 10 && !b.tag->getBool("isBreak"); ++i) frame();
    ASSERT_TRUE(b.tag->getBool("isBreak"));
    f.destroy(world);

    while (b.animCount < 11) frame();
    const float frozen = b.image->scaleX;  // the pulse stopped at count 10
    EXPECT_GE(frozen, 1.0f);
    EXPECT_LE(frozen, 1.1f);
    frames(2);  // counts 11 and 12: the shot
    ASSERT_EQ(b.bred.size(), 6u);
    // The seeds fan out below the bomb at about 2 m/s.
    for (const auto& seed : b.bred) {
        const b2Vec2 v = seed->body->GetLinearVelocity();
        EXPECT_GT(v.y, 0);
        EXPECT_NEAR(v.Length(), 2, 0.6);
    }
    EXPECT_FALSE(b.sensorTag->getBool("enable"));
    while (b.animCount < 15) frame();
    EXPECT_TRUE(b.sensorTag->getBool("enable"));
    EXPECT_TRUE(b.sensor.body->IsEnabled());
    EXPECT_EQ(b.image->texture(), Asset::getTexture("bomb_effect1"));
    while (b.animCount < 17) frame();
    EXPECT_FALSE(b.sensor.body);
    EXPECT_EQ(b.image->texture(), Asset::getTexture("bomb_effect2"));
    while (b.animCount < 19) frame();
    EXPECT_EQ(b.image->texture(), Asset::getTexture("bomb_effect3"));
    while (b.animCount < 21) frame();
    EXPECT_FALSE(b.image);
    EXPECT_FALSE(b.ball.body);
    for (const auto& seed : b.bred) EXPECT_GT(seed->getPosition().y, 300 + Bomb::size);
    // They live their 180 frames, then fade away.
    frames(200);
    EXPECT_TRUE(b.bred.empty());
}

TEST_F(Hazards, TheBlastShocksOnlyInItsWindow) {
    Bomb& b = bomb();
    b.tag->set("isBreak", true);
    while (b.animCount < 14) frame();
    // In the circle as it goes live at count 14: shocked in this frame's step.
    KSBall& inside = frog(240, 400, 10);
    frame();
    EXPECT_TRUE(shocked(inside));

    Bomb& late = bomb(1200, 300);
    late.tag->set("isBreak", true);
    while (late.animCount < 16) frame();
    KSBall& after = frog(1200, 400, 10);  // reaches the circle after count 15
    frames(3);
    EXPECT_FALSE(shocked(after));
}

TEST_F(Hazards, ASeedHitPushesAndShocksTheFrog) {
    Bomb& b = bomb();
    countTo(b, 13);
    ASSERT_EQ(b.bred.size(), 6u);
    KSBall& f = frog(600, 600);
    b2Body* seed = b.bred[0]->body;
    seed->SetLinearVelocity(b2Vec2(4, -2));
    const b2Vec2 before = f.body->GetLinearVelocity();
    Bomb::beginBombBredContact(f.body, seed);
    EXPECT_FLOAT_EQ(seed->GetLinearVelocity().x, 1);
    EXPECT_FLOAT_EQ(seed->GetLinearVelocity().y, -0.5f);
    const b2Vec2 gain = f.body->GetMass() * (f.body->GetLinearVelocity() - before);
    EXPECT_NEAR(gain.x, 1, 1e-5);
    EXPECT_NEAR(gain.y, -0.5, 1e-5);
    EXPECT_TRUE(shocked(f));
    EXPECT_TRUE(b.bred[0]->getUserData()->getBool("destroy"));
}

TEST_F(Hazards, TwoSeedsHitInOneFrameLeaveTogether) {
    Bomb& b = bomb();
    countTo(b, 13);
    KSBall& f = frog(600, 600);
    std::shared_ptr<eng::Image> first = b.bredImage[1], second = b.bredImage[2];
    Bomb::beginBombBredContact(b.bred[1]->body, f.body);
    Bomb::beginBombBredContact(f.body, b.bred[2]->body);
    const int bodies = liveBodies(world);
    frame();
    EXPECT_EQ(b.bred.size(), 4u);
    EXPECT_EQ(liveBodies(world), bodies - 2);
    // Each fades its own picture over 0.5 s, then leaves the sprite.
    EXPECT_LT(first->alpha, 1.0f);
    EXPECT_LT(second->alpha, 1.0f);
    frames(16);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_NE(b.bredImage[0]->parent(), nullptr);
}

TEST_F(Hazards, TheDusterBurstsAndRests) {
    GManager::addDuster(element(
        R"(<duster left="200" top="400" right="280" bottom="440" vec="top" shotWait="20" shotSpan="2" shotTime="50"/>)"));
    ASSERT_EQ(GManager::duster.size(), 1u);
    Duster& d = *GManager::duster[0];
    EXPECT_NEAR(d.position.y, 400, 1e-3);  // shooting up: centred on the top edge
    int shots = 0;
    std::size_t before = 0;
    frame();
    EXPECT_TRUE(d.onImage->visible);
    const KSBox* first = nullptr;
    int firstBorn = 0;
    EXPECT_FALSE(d.offImage->visible);
    for (int i = 0; i < 50; ++i) {
        before = d.dust.size();
        frame();
        if (d.dust.size() > before) ++shots;
        if (!first && !d.dust.empty()) {
            first = d.dust.front().get();
            firstBorn = i;
        }
    }
    EXPECT_EQ(shots, 25);
    EXPECT_TRUE(d.offImage->visible);
    // Up the screen at 5 m/s.
    EXPECT_LT(d.dust.back()->body->GetLinearVelocity().y, -4);
    for (int i = 0; i < 19; ++i) {
        frame();
        EXPECT_TRUE(d.offImage->visible) << "rest frame " << i;
    }
    frame();
    EXPECT_TRUE(d.onImage->visible);
    // Each box lives 100 frames, then leaves.
    int played = 71;  // frames so far; the first box was shot in frame firstBorn + 2
    auto alive = [&] {
        for (const auto& box : d.dust)
            if (box.get() == first) return true;
        return false;
    };
    while (alive() && played < 300) {
        frame();
        ++played;
    }
    EXPECT_NEAR(played - (firstBorn + 2), 101, 1);
}

TEST_F(Hazards, DusterEdgeData) {
    struct Case {
        const char* attributes;
        int shots;          // boxes in 120 frames
        bool onAtTheEnd;
    };
    const Case cases[] = {
        {R"(shotWait="5" shotSpan="0" shotTime="10")", 0, false},  // never shoots, still turns on and off
        {R"(shotWait="0" shotSpan="2" shotTime="10")", 5, false},  // rests for good after one burst
        {R"(shotWait="5" shotSpan="2" shotTime="0")", 0, true},    // on from its first frame, nothing more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        GManager::reset();
        CallBack::clear();
        const std::string xml = std::string(R"(<duster left="200" top="400" right="280" bottom="440" vec="bottom" )") +
                                c.attributes + "/>";
        GManager::addDuster(element(xml.c_str()));
        Duster& d = *GManager::duster.back();
        int shots = 0;
        bool toggled = false;
        for (int i = 0; i < 120; ++i) {
            const std::size_t n = d.dust.size();
            const bool on = d.onImage->visible;
            frame();
            if (d.dust.size() > n) ++shots;
            if (i > 0 && on != d.onImage->visible) toggled = true;
        }
        EXPECT_EQ(shots, c.shots);
        EXPECT_EQ(d.onImage->visible, c.onAtTheEnd);
        if (c.shots == 0 && !c.onAtTheEnd) {
            EXPECT_TRUE(toggled);
        }
    }
    // No direction word: the boxes drop; a landing freezes the duster.
    GManager::addDuster(element(R"(<duster left="200" top="400" right="280" bottom="440" shotWait="5" shotSpan="1" shotTime="10"/>)"));
    Duster& d = *GManager::duster.back();
    frames(3);
    ASSERT_FALSE(d.dust.empty());
    EXPECT_NEAR(d.dust[0]->body->GetLinearVelocity().y, 0.1 * 2, 0.2);
    Manager::stopWorld = true;
    const std::size_t n = d.dust.size();
    const int count = d.shotCount;
    CallBack::doFunction();
    EXPECT_EQ(d.dust.size(), n);
    EXPECT_EQ(d.shotCount, count);
}

TEST_F(Hazards, TheAttackerRestsUntilGivenAFrog) {
    GManager::addAttacker(element("<attacker/>"));
    ASSERT_EQ(GManager::attacker.size(), 1u);
    Attacker& a = *GManager::attacker[0];
    EXPECT_NEAR(a.getPosition().x, 200, 1e-3);
    EXPECT_TRUE(a.wait);
    frames(29);
    EXPECT_TRUE(a.wait);
    frame();
    EXPECT_FALSE(a.wait);  // 30 frames of rest
    // With no target it never moves, whatever the time.
    frames(60);
    EXPECT_NEAR(a.getPosition().x, 200, 1e-3);
    EXPECT_NEAR(a.getPosition().y, 200, 1e-3);

    // Launched at a frog 300 px to the right: 4 m/s towards it, without falling.
    a.setTargetPos(eng::Point(500, 200));
    frame();
    EXPECT_NEAR(a.body.body->GetLinearVelocity().x, 4, 1e-4);
    EXPECT_NEAR(a.body.body->GetLinearVelocity().y, 0, 1e-4);
    int framesToArrive = 1;
    while (!a.wait && framesToArrive < 60) {
        frame();
        ++framesToArrive;
    }
    EXPECT_TRUE(a.wait);
    EXPECT_GT(a.getPosition().x, 500 - Attacker::ARRIVE_LEN - 30);
    EXPECT_NEAR(a.getPosition().y, 200, 1);
    EXPECT_LE(framesToArrive, 12);
    // At rest it stands still.
    frame();
    EXPECT_NEAR(a.body.body->GetLinearVelocity().Length(), 0, 1e-5);
    // A target on the ball itself is reached at once, with no launch.
    a.setTargetPos(a.getPosition());
    frame();
    EXPECT_TRUE(a.wait);
    EXPECT_TRUE(std::isfinite(a.getPosition().x));
}

}  // namespace
