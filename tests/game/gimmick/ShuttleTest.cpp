// Moving bars and chainsaws on a real stage world, stepped frame by frame as
// the game does: the per-frame list, then one world step of 1/15 s.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <pugixml.hpp>

#include "gimmick/Bit.h"
#include "gimmick/Chainsaw.h"
#include "gimmick/GManager.h"
#include "gimmick/MoveBar.h"
#include "gimmick/UserData.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

class Shuttles : public ::testing::Test {
protected:
    KSWorld world{0, 1.5};
    pugi::xml_document doc;

    void SetUp() override {
        CallBack::clear();
        GManager::init(world);
    }
    void TearDown() override {
        GManager::reset();
        CallBack::clear();
    }

    pugi::xml_node element(const char* xml) {
        doc.reset();
        doc.load_string(xml);
        return doc.first_child();
    }
    void frame() {
        CallBack::doFunction();
        world.step(1.0 / 15, 10, 10);
    }
    MoveBar& bar(const char* xml) {
        GManager::addMoveBar(element(xml));
        EXPECT_FALSE(GManager::movebar.empty());
        return *GManager::movebar.back();
    }
    static double left(const MoveBar& b) { return b.box.getPosition().x - b.box.width; }
};

constexpr const char* EXAMPLE =
    R"(<movebar left="300" top="800" right="500" bottom="840" upperX="400" upperY="800" lowerX="200" lowerY="800" position="left|right" speed="0.5"/>)";

TEST_F(Shuttles, TheExampleBarShuttlesWithTenFramePauses) {
    MoveBar& b = bar(EXAMPLE);
    EXPECT_DOUBLE_EQ(b.box.width * 2, 200);
    EXPECT_DOUBLE_EQ(b.box.height * 2, 40);
    EXPECT_DOUBLE_EQ(b.userData->getNumber("upTransition"), 99);
    EXPECT_DOUBLE_EQ(b.userData->getNumber("lowerTransition"), 99);

    // Two discs of radius 20 at the ends of the bar's middle line.
    std::vector<b2Vec2> discs;
    for (b2Body* body = world.engine().GetBodyList(); body; body = body->GetNext())
        if (body->GetFixtureList() && body->GetFixtureList()->GetType() == b2Shape::e_circle) {
            EXPECT_FLOAT_EQ(body->GetFixtureList()->GetShape()->m_radius * 100, 20);
            discs.push_back(body->GetPosition());
        }
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_NEAR(std::min(discs[0].x, discs[1].x) * 100, 300, 1e-3);
    EXPECT_NEAR(std::max(discs[0].x, discs[1].x) * 100, 500, 1e-3);
    EXPECT_NEAR(discs[0].y * 100, 820, 1e-3);

    // Out to the left at 3 1/3 px a frame, corner to 200.
    std::vector<double> corner;
    for (int i = 0; i < 140; ++i) {
        frame();
        corner.push_back(left(b));
    }
    EXPECT_NEAR(corner[0] - corner[1], 10.0 / 3, 0.05);
    EXPECT_NEAR(*std::min_element(corner.begin(), corner.begin() + 45), 200, 1.5);
    // The pause: the first frame past the end and the ten after it hold still.
    int firstAtEnd = 0;
    while (corner[firstAtEnd] > 201.5) ++firstAtEnd;
    int still = 0;
    for (int i = firstAtEnd + 1; i < firstAtEnd + 20 && std::fabs(corner[i] - corner[i - 1]) < 0.2; ++i) ++still;
    EXPECT_GE(still, 9);
    EXPECT_LE(still, 11);
    // Then 200 px to the right: the corner reaches 400 and no further.
    const double rightMost = *std::max_element(corner.begin(), corner.end());
    EXPECT_NEAR(rightMost, 400, 1.5);
    // The picture follows the bar's centre.
    b.process();
    EXPECT_NEAR(b.sprite->x, b.box.getPosition().x, 1e-3);
}

TEST_F(Shuttles, DiscsFollowThePositionWords) {
    struct Case {
        const char* position;
        std::vector<float> radii;  // pixels, in making order
    };
    const Case cases[] = {
        {"top", {100}},               // alone: half the width
        {"bottom|left", {20, 20}},    // a side disc sets half the height for all
        {"", {}},
        {"right,top", {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        world.clearWorld();
        GManager::reset();
        const std::string xml = std::string(R"(<movebar left="300" top="800" right="500" bottom="840" upperX="400" upperY="800" lowerX="200" lowerY="800" speed="0.5" position=")") + c.position + "\"/>";
        bar(xml.c_str());
        std::vector<float> radii;
        for (b2Body* body = world.engine().GetBodyList(); body; body = body->GetNext())
            if (body->GetFixtureList() && body->GetFixtureList()->GetType() == b2Shape::e_circle)
                radii.push_back(body->GetFixtureList()->GetShape()->m_radius * 100);
        ASSERT_EQ(radii.size(), c.radii.size());
        for (std::size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], c.radii[i], 1e-3);
    }
}

TEST_F(Shuttles, SpeedZeroHoldsAndANegativeSpeedGoesTheOtherWayFirst) {
    MoveBar& still = bar(R"(<movebar left="300" top="800" right="500" bottom="840" upperX="400" upperY="800" lowerX="200" lowerY="800" speed="0"/>)");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(left(still), 300, 0.5);

    world.clearWorld();
    GManager::reset();
    CallBack::clear();
    // Upper distance 100, lower 60: a negative speed first travels 60 px
    // towards the upper point, then 160 px back.
    MoveBar& b = bar(R"(<movebar left="300" top="800" right="500" bottom="840" upperX="400" upperY="800" lowerX="240" lowerY="800" speed="-0.5"/>)");
    double most = 300, least = 300;
    for (int i = 0; i < 160; ++i) {
        frame();
        most = std::max(most, left(b));
        least = std::min(least, left(b));
    }
    EXPECT_NEAR(most, 360, 1.5);
    EXPECT_NEAR(least, 200, 1.5);
}

TEST_F(Shuttles, ABarWhoseEndsOverlapNeverLeavesItsFirstEnd) {
    // U = 100, L = 50: turned back at the U end, the lower-end test holds at once.
    MoveBar& b = bar(R"(<movebar left="300" top="800" right="500" bottom="840" upperX="400" upperY="800" lowerX="250" lowerY="800" speed="0.5"/>)");
    // It coasts a pause's worth (about 33 px) each time it is turned back, but
    // never gets near the far end (corner 350).
    for (int i = 0; i < 40; ++i) frame();
    double most = 0;
    for (int i = 0; i < 150; ++i) {
        frame();
        most = std::max(most, left(b));
    }
    EXPECT_LT(most, 245);
}

TEST_F(Shuttles, UnbuildableBarsAreRefused) {
    GManager::addMoveBar(element(R"(<movebar left="300" top="800" right="300" bottom="840" upperX="400" upperY="800"/>)"));
    GManager::addMoveBar(element(R"(<movebar left="300" top="800" right="500" bottom="840" upperX="300" upperY="800"/>)"));
    EXPECT_TRUE(GManager::movebar.empty());
    EXPECT_EQ(world.engine().GetBodyCount(), 1);  // the ground alone
}

constexpr const char* SAW =
    R"(<chainsaw baseX="400" baseY="300" setX="350" setY="300" radius="30" axisX="1" axisY="0" transition="200" ballSpeed="1" rotateSpeed="2"/>)";

TEST_F(Shuttles, TheSawShuttlesAndSpinsAgainstItsMotor) {
    GManager::addChainsaw(element(SAW));
    ASSERT_EQ(GManager::chainsaw.size(), 1u);
    Chainsaw& saw = *GManager::chainsaw[0];
    EXPECT_NEAR(saw.ball.getPosition().x, 350, 1e-3);

    double least = 1e9, most = -1e9;
    bool spunBothWays = false;
    double firstSpin = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        const double x = saw.ball.getPosition().x;
        least = std::min(least, x);
        most = std::max(most, x);
        const double w = saw.ball.body->GetAngularVelocity();
        if (i == 2) firstSpin = w;
        if (firstSpin != 0 && w * firstSpin < 0) spunBothWays = true;
    }
    // The track runs from the base against the axis: x from 200 to 400.
    EXPECT_NEAR(least, 201, 4);
    EXPECT_NEAR(most, 399, 4);
    EXPECT_NEAR(std::fabs(firstSpin), 2, 0.05);
    EXPECT_TRUE(spunBothWays);
    saw.process();
    EXPECT_NEAR(saw.image->x, saw.ball.getPosition().x, 1e-3);
}

TEST_F(Shuttles, ASawMadeAtItsBaseKeepsItsFirstDirection) {
    GManager::addChainsaw(element(
        R"(<chainsaw baseX="400" baseY="300" setX="400" setY="300" radius="30" axisX="1" axisY="0" transition="200" ballSpeed="1" rotateSpeed="2"/>)"));
    Chainsaw& saw = *GManager::chainsaw[0];
    // make and the first frame each reverse it before it has moved.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_LT(saw.ball.getPosition().x, 390);
    // The spin of a positive rotateSpeed is anticlockwise on the screen.
    EXPECT_LT(saw.ball.body->GetAngularVelocity(), 0);
}

TEST_F(Shuttles, TheSawMeetsFrogsOnlyAndItsCarrierNothing) {
    GManager::addChainsaw(element(SAW));
    Chainsaw& saw = *GManager::chainsaw[0];
    const b2Filter sawBits = saw.ball.body->GetFixtureList()->GetFilterData();
    const b2Filter carrierBits = saw.ballPin.body->GetFixtureList()->GetFilterData();
    EXPECT_EQ(sawBits.maskBits & Bit::CATEGORY_FROG, Bit::CATEGORY_FROG);
    EXPECT_EQ(sawBits.maskBits & (Bit::CATEGORY_WALL | Bit::CATEGORY_BOX | 1), 0);
    EXPECT_EQ(carrierBits.categoryBits, 0);
    EXPECT_EQ(carrierBits.maskBits, 0);
}

TEST_F(Shuttles, SawDataIsMendedOrRefused) {
    // A missing ballSpeed reads 0: the saw stays where it was set.
    GManager::addChainsaw(element(
        R"(<chainsaw baseX="400" baseY="300" setX="300" setY="300" radius="30" axisX="1" axisY="0" transition="200"/>)"));
    ASSERT_EQ(GManager::chainsaw.size(), 1u);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(GManager::chainsaw[0]->ball.getPosition().x, 300, 1);

    // A long axis is made a unit one: the track still spans `transition`.
    GManager::addChainsaw(element(
        R"(<chainsaw baseX="400" baseY="500" setX="390" setY="500" radius="30" axisX="3" axisY="0" transition="100" ballSpeed="1"/>)"));
    Chainsaw& longAxis = *GManager::chainsaw.back();
    double least = 1e9;
    for (int i = 0; i < 60; ++i) {
        frame();
        least = std::min(least, static_cast<double>(longAxis.ball.getPosition().x));
    }
    EXPECT_NEAR(least, 301, 4);

    // A set point off the track is put on it; no axis refuses the saw.
    GManager::addChainsaw(element(
        R"(<chainsaw baseX="400" baseY="700" radius="30" axisX="1" axisY="0" transition="100" ballSpeed="1"/>)"));
    EXPECT_NEAR(GManager::chainsaw.back()->ball.getPosition().y, 700, 1e-3);
    const std::size_t before = GManager::chainsaw.size();
    GManager::addChainsaw(element(R"(<chainsaw baseX="400" baseY="700" radius="30" transition="100"/>)"));
    EXPECT_EQ(GManager::chainsaw.size(), before);
}

}  // namespace
