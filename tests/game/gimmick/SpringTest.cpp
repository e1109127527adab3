// Shoots and springboards on a real stage world.

#include <cmath>

#include "HazardFixture.h"
#include "gimmick/SpringBar.h"
#include "gimmick/Tsukushi.h"

namespace {

using Springs = HazardStage;

// Every joint of the world of one kind.
template <class J>
std::vector<J*> joints(KSWorld& world, b2JointType type) {
    std::vector<J*> out;
    for (b2Joint* j = world.engine().GetJointList(); j; j = j->GetNext())
        if (j->GetType() == type) out.push_back(static_cast<J*>(j));
    return out;
}

TEST_F(Springs, TheExampleShootStandsOnItsStalk) {
    GManager::addTsukushi(element(
        R"(<tsukushi topX="300" topY="400" bottomX="300" bottomY="600" width="34" height="66" nodeCount="10"/>)"));
    ASSERT_EQ(GManager::tsukushi.size(), 1u);
    Tsukushi& t = *GManager::tsukushi[0];
    EXPECT_NEAR(t.head.getPosition().x, 300, 1e-3);
    EXPECT_NEAR(t.head.getPosition().y, 400, 1e-3);
    EXPECT_NEAR(std::fmod(t.head.getRotate() + 360, 360), 0, 1e-3);  // upright
    EXPECT_NEAR(t.head.width * 2, 34, 1e-9);
    ASSERT_EQ(t.chain.size(), 10u);
    EXPECT_NEAR(t.chain[0]->getPosition().y, 433, 1e-3);
    EXPECT_NEAR(t.chain[1]->getPosition().y - t.chain[0]->getPosition().y, 16.7, 1e-3);
    EXPECT_NEAR(t.chain[9]->getPosition().y, 583.3, 1e-3);
    // The root tie holds the last node on the point one segment past the bottom.
    const auto ties = joints<b2DistanceJoint>(world, e_distanceJoint);
    ASSERT_EQ(ties.size(), 1u);
    EXPECT_EQ(ties[0]->GetBodyA(), t.chain[9]->body.get());
    EXPECT_NEAR(ties[0]->GetAnchorB().x * 100, 300, 1e-3);
    EXPECT_NEAR(ties[0]->GetAnchorB().y * 100, 616.7, 1e-2);
    EXPECT_EQ(joints<b2RevoluteJoint>(world, e_revoluteJoint).size(), 10u);

    // Each frame drives the head up at 2 m/s and the nodes at 0.1 m/s ...
    t.process();
    EXPECT_FLOAT_EQ(t.head.body->GetLinearVelocity().y, -2);
    EXPECT_FLOAT_EQ(t.chain[4]->body->GetLinearVelocity().y, -0.1f);
    // ... so the stalk stands taut about where it was built.
    frames(120);
    EXPECT_NEAR(t.head.getPosition().x, 300, 3);
    EXPECT_NEAR(t.head.getPosition().y, 400, 12);
    EXPECT_NEAR(t.headImage->y, t.head.getPosition().y, 30);
}

TEST_F(Springs, AReversedShootTurnsItsHeadButStartsBelowIt) {
    GManager::addTsukushi(element(
        R"(<tsukushi topX="300" topY="600" bottomX="300" bottomY="400" width="34" height="66" nodeCount="5"/>)"));
    Tsukushi& t = *GManager::tsukushi[0];
    EXPECT_NEAR(std::fabs(t.head.getRotate()), 180, 1e-3);
    EXPECT_NEAR(t.chain[0]->getPosition().y, 633, 1e-3);
    EXPECT_LT(t.chain[1]->getPosition().y, t.chain[0]->getPosition().y);  // the stalk runs up
    t.process();
    EXPECT_FLOAT_EQ(t.head.body->GetLinearVelocity().y, -2);
}

TEST_F(Springs, DegenerateShootsAreSafe) {
    for (const char* nodes : {"0", "1", ""}) {
        SCOPED_TRACE(nodes);
        const std::string xml = std::string(R"(<tsukushi topX="300" topY="400" bottomX="300" bottomY="600" width="34" height="66" nodeCount=")") + nodes + "\"/>";
        GManager::addTsukushi(element(xml.c_str()));
        EXPECT_TRUE(joints<b2DistanceJoint>(world, e_distanceJoint).empty());  // nothing ties it
        frames(3);
    }
    GManager::addTsukushi(element(R"(<tsukushi topX="300" topY="400" bottomX="300" bottomY="600" nodeCount="5"/>)"));
    EXPECT_EQ(GManager::tsukushi.size(), 3u);  // a head of no size is refused
}

TEST_F(Springs, TheSpringboardSoftensTowardsItsTip) {
    GManager::addSpringBar(element(R"(<springbar baseX="100" baseY="500" vecX="1" vecY="0" count="6" color="1"/>)"));
    ASSERT_EQ(GManager::springBar.size(), 1u);
    SpringBar& s = *GManager::springBar[0];
    ASSERT_EQ(s.ball.size(), 5u);
    for (std::size_t i = 0; i < s.ball.size(); ++i) {
        EXPECT_NEAR(s.ball[i]->getPosition().x, 100 + 16.0 * i, 1e-3);
        EXPECT_TRUE(UserData::isKind(s.ball[i]->body, ID::SPRINGBAR));
    }
    ASSERT_TRUE(Asset::getTexture("springbar2"));
    EXPECT_EQ(s.ballImage[0]->texture(), Asset::getTexture("springbar2"));

    // Frequencies from the pivot outwards, read back from the springs' stiffness.
    const double expected[] = {1, 0.9167, 0.8333, 0.75};
    const auto springs = joints<b2DistanceJoint>(world, e_distanceJoint);
    ASSERT_EQ(springs.size(), 4u);
    for (std::size_t k = 0; k < springs.size(); ++k) {
        b2DistanceJoint* j = springs[springs.size() - 1 - k];  // the world lists the newest first
        const double mass = j->GetBodyA()->GetMass();
        const double hz = std::sqrt(j->GetStiffness() / mass) / (2 * 3.14159265358979);
        EXPECT_NEAR(hz, expected[k], 1e-3);
        EXPECT_FLOAT_EQ(j->GetDamping(), 0);
    }
    EXPECT_EQ(joints<b2WeldJoint>(world, e_weldJoint).size(), 4u);

    // A frog dropped on the tip bends the board, which springs back.
    KSBall& f = frog(164, 470, 12);
    f.body->SetGravityScale(1);
    double lowest = 500;
    for (int i = 0; i < 40; ++i) {
        frame();
        lowest = std::max(lowest, static_cast<double>(s.ball[4]->getPosition().y));
    }
    EXPECT_GT(lowest, 503);
    EXPECT_NEAR(s.ballImage[4]->y + s.sprite->y, s.ball[4]->getPosition().y, 30);
}

TEST_F(Springs, SpringboardEdgeData) {
    GManager::addSpringBar(element(R"(<springbar baseX="100" baseY="500" count="4" color="2"/>)"));
    SpringBar& s = *GManager::springBar.back();
    EXPECT_EQ(s.ballImage[0]->texture(), Asset::getTexture("springbar1"));  // any other colour is yellow
    ASSERT_EQ(s.ball.size(), 3u);
    EXPECT_NEAR(s.ball[2]->getPosition().x, 132, 1e-3);  // no direction: along +x
    EXPECT_NEAR(s.ball[2]->getPosition().y, 500, 1e-3);
    for (const char* count : {"0", "1", "2"}) {
        const std::string xml = std::string(R"(<springbar baseX="300" baseY="500" count=")") + count + "\"/>";
        GManager::addSpringBar(element(xml.c_str()));
        EXPECT_EQ(GManager::springBar.back()->ball.size(), 1u);
    }
}

}  // namespace
