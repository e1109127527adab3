// The turning devices on a real stage world: ring geometry, motor signs and
// turn times, the ring of balls' start, gear spokes, the collision filters
// and the rotating plank's upright pin.

#include <cmath>
#include <numbers>

#include "DeviceFixture.h"
#include "gimmick/Bit.h"
#include "gimmick/Gear.h"
#include "gimmick/ID.h"
#include "gimmick/RingBall.h"
#include "gimmick/RingHole.h"
#include "gimmick/RotateBar.h"
#include "gimmick/UserData.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"

namespace {

// Turning devices are read from XML, put on the stage layer, stepped for a set number of frames,
// and then compared with the state of their Box2D bodies and pictures. Box2D works in metres and
// the stage in pixels, so body positions are multiplied by 100 before they are compared. The y
// axis points down, which makes growing angles clockwise. Pictures catch up with their bodies when
// the registered callbacks run, so tests that compare the two call CallBack::doFunction() after
// the last step.
constexpr double kPi = std::numbers::pi;

TEST(RingHoleGeometry, BarsOnAllButTheLastPlace) {
    struct Case {
        long count;
        double step;    // degrees between places; the gap is at count x step
        double length;  // of each bar
    };
    // The step is 360 / (count + 1), one place more than there are bars: 7 bars give 45 degrees, 3
    // give 90, 2 give 120. The lengths equal 192 x sin(step): 192 x 0.7071 = 135.7645 for 7 bars.
    for (const Case c : {Case{7, 45, 135.7645}, Case{3, 90, 192}, Case{2, 120, 166.2769}}) {
        SCOPED_TRACE(c.count);
        const auto places = RingHole::barPlaces(c.count);
        ASSERT_EQ(places.size(), static_cast<std::size_t>(c.count));
        for (long k = 0; k < c.count; ++k) {
            const auto& p = places[k];
            EXPECT_NEAR(p.angle, k * c.step, 1e-9);
            EXPECT_NEAR(p.x, 160 * std::cos(p.angle * kPi / 180), 1e-9);
            EXPECT_NEAR(p.y, 160 * std::sin(p.angle * kPi / 180), 1e-9);
            EXPECT_NEAR(p.length, c.length, 1e-3);
        }
        // With 7 bars the last stands at 270 degrees, so the empty place is at 315, one step short
        // of the full turn.
        EXPECT_NEAR(places.back().angle + c.step, 360 - c.step, 1e-9) << "the gap is the last place";
    }
    // One bar is refused along with zero and negative counts: by the pattern above its step would
    // be 180 degrees and its length 0.
    for (long bad : {-3L, 0L, 1L}) EXPECT_TRUE(RingHole::barPlaces(bad).empty()) << bad;
}

class TurningTest : public DeviceTest {
protected:
    // The caller owns the device, while the layer shows its picture. When read() gives nothing,
    // the null is passed on for the test's own assertion to catch.
    template <class T>
    std::unique_ptr<T> make(const std::string& xml) {
        auto device = T::read(*world, element(xml));
        if (device) layer->addChild(device->picture());
        return device;
    }
};

TEST_F(TurningTest, RingHoleBarsAreTexturedTaggedAndDrawnTwoPixelsLarger) {
    // The barWidth of 99 must leave no trace: the bar is still drawn 12 wide. Its drawn length is
    // 135.7645 + 2, the length for 7 bars plus the two pixels.
    auto ring = make<RingHole>(R"(<ringhole x="240" y="400" barCount="7" barWidth="99"/>)");
    ASSERT_TRUE(ring);
    ASSERT_EQ(ring->box.size(), 7u);
    const Box& bar = *ring->box[2];  // at 90 degrees: below the centre
    EXPECT_NEAR(bar.getBody()->GetPosition().x * 100, 240, 1e-3);
    EXPECT_NEAR(bar.getBody()->GetPosition().y * 100, 560, 1e-3);
    EXPECT_NEAR(bar.getBody()->GetAngle(), kPi / 2, 1e-6);
    EXPECT_TRUE(UserData::isKind(bar.getBody(), ID::RINGHOLE));
    EXPECT_FALSE(bar.getBody()->IsSleepingAllowed());
    const eng::Rectangle drawn = bar.image->bounds();
    EXPECT_NEAR(drawn.width, 12, 1e-3);
    EXPECT_NEAR(drawn.height, 137.7645, 1e-3);
    EXPECT_EQ(bar.image->texture(), Asset::getTexture("RingHoleBar"));
    // Seven children for seven bars, so the hub adds no picture of its own.
    EXPECT_EQ(ring->sprite->numChildren(), 7);
}

// Each hub is its motor's first body, the ground the second, so it turns
// at minus the motor speed: a positive angular velocity is clockwise.
TEST_F(TurningTest, MotorSignsTorquesAndTurnTimes) {
    struct Case {
        const char* xml;
        double omega;   // rad/s the hub settles at
        double torque;  // N m
    };
    // Only the exact word "right" turns a ring of balls clockwise. "Right" and a missing direction
    // both go the way of "left".
    const Case cases[] = {
        {R"(<ringball x="240" y="400" radius="100" childradius="20" direction="right"/>)", 0.5, 2000},
        {R"(<ringball x="240" y="400" radius="100" childradius="20" direction="left"/>)", -0.5, 2000},
        {R"(<ringball x="240" y="400" radius="100" childradius="20" direction="Right"/>)", -0.5, 2000},
        {R"(<ringball x="240" y="400" radius="100" childradius="20"/>)", -0.5, 2000},
        {R"(<ringhole x="240" y="400" barCount="7"/>)", -0.5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Each case sets the fixture up again. The device of the previous case is already gone by
        // then, destroyed at the end of its pass through the loop.
        SetUp();
        const bool isRing = std::string(c.xml).find("ringball") != std::string::npos;
        std::unique_ptr<RingBall> balls;
        std::unique_ptr<RingHole> hole;
        KSJointRef motorRef;
        b2Body* hub = nullptr;
        if (isRing) {
            balls = make<RingBall>(c.xml);
            motorRef = balls->motor;
            hub = balls->hub.body;
        } else {
            hole = make<RingHole>(c.xml);
            motorRef = hole->motor;
            hub = hole->hub.body;
        }
        b2RevoluteJoint* motor = KSJoint::revolute(motorRef);
        ASSERT_NE(motor, nullptr);
        // The order of the bodies decides the sign: Box2D measures joint speed as the second
        // body's turn relative to the first, and here the second stands still.
        EXPECT_EQ(motor->GetBodyA(), hub);
        EXPECT_EQ(motor->GetBodyB(), world->getGroundBody());
        EXPECT_FLOAT_EQ(motor->GetMaxMotorTorque(), static_cast<float>(c.torque));
        // The motor has a limited torque, so the hub gets a few frames to reach its speed before
        // it is measured.
        frame(5);
        EXPECT_NEAR(hub->GetAngularVelocity(), c.omega, 1e-3);
        // One turn: 4 pi s, 188 frames of 1/15 s.
        const double start = hub->GetAngle();
        frame(188);
        // 188 frames last 12.53 s, which at 0.5 rad/s makes 6.267 rad. That is 0.017 short of 2
        // pi, hence the wider tolerance on the next check.
        EXPECT_NEAR(hub->GetAngle() - start, c.omega * 188 * Manager::stepTime, 0.01);
        EXPECT_NEAR(std::fabs(hub->GetAngle() - start), 2 * kPi, 0.05);
        EXPECT_NEAR(hub->GetPosition().x * 100, 240, 0.01);
        EXPECT_NEAR(hub->GetPosition().y * 100, 400, 0.01);
    }
}

TEST_F(TurningTest, RingOfBallsStartsRightBelowLeftAboveWhateverItsTurn) {
    auto ring = make<RingBall>(R"(<ringball x="200" y="300" radius="80" childradius="16" rotate="45"/>)");
    ASSERT_TRUE(ring);
    EXPECT_NEAR(ring->hub.body->GetAngle(), kPi / 4, 1e-6);
    // Ball k starts at k x 90 degrees on the 80 pixel radius, clockwise from the right. The hub's
    // 45 degrees are not added.
    const float expected[4][2] = {{280, 300}, {200, 380}, {120, 300}, {200, 220}};
    for (unsigned k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const b2Vec2 p = ring->ball[k].getPosition();
        EXPECT_NEAR(p.x, expected[k][0], 1e-3);
        EXPECT_NEAR(p.y, expected[k][1], 1e-3);
        EXPECT_TRUE(UserData::isKind(ring->ball[k].body, ID::RINGBALL));
        EXPECT_NEAR(ring->ballImage[k]->width(), 32, 1e-3);  // 2 x childradius
        EXPECT_FLOAT_EQ(ring->ballPin[k]->scaleX, 1.0f);     // 16 / childradius
    }
    // The balls ride the hub; their pictures follow without turning.
    frame(30);
    // The balls started at 0 degrees and the hub at 45, so only the turn since the start applies
    // to them. Without a direction it is about -1 rad after 2 s, which brings ball 0 near (243,
    // 233).
    const double turned = ring->hub.body->GetAngle() - kPi / 4;
    const b2Vec2 p = ring->ball[0].getPosition();
    EXPECT_NEAR(p.x, 200 + 80 * std::cos(turned), 0.1);
    EXPECT_NEAR(p.y, 300 + 80 * std::sin(turned), 0.1);
    // Brings the pictures up to the last step, so they can be compared exactly with the position
    // read above.
    CallBack::doFunction();
    EXPECT_FLOAT_EQ(ring->ballImage[0]->x, p.x);
    EXPECT_FLOAT_EQ(ring->ballImage[0]->y, p.y);
    EXPECT_FLOAT_EQ(ring->ballImage[0]->rotation, 0);
}

TEST_F(TurningTest, GearBarsAreSpokesThroughTheHub) {
    struct Case {
        long count;
        std::vector<double> angles;  // degrees
    };
    // Spokes are 360 / count apart, with no gap left as in the ring with a hole. The rotate="30"
    // in the XML must not shift them: the first stays at 0.
    for (const Case& c : {Case{4, {0, 90, 180, 270}}, Case{3, {0, 120, 240}}, Case{1, {0}}}) {
        SCOPED_TRACE(c.count);
        SetUp();
        auto gear = make<Gear>(R"(<gear x="240" y="400" radius="20" barWidth="16" barLength="200" rotate="30" barCount=")" +
                               std::to_string(c.count) + "\"/>");
        ASSERT_TRUE(gear);
        ASSERT_EQ(gear->bar.size(), c.angles.size());
        for (std::size_t k = 0; k < c.angles.size(); ++k) {
            b2Body* bar = gear->bar[k]->getBody();
            EXPECT_NEAR(bar->GetAngle(), c.angles[k] * kPi / 180, 1e-6);
            // Every bar's body sits at the hub's centre, so the angle alone tells the spokes
            // apart.
            EXPECT_NEAR(bar->GetPosition().x * 100, 240, 1e-3);
            EXPECT_NEAR(bar->GetPosition().y * 100, 400, 1e-3);
            EXPECT_EQ(bar->GetJointList()->joint->GetType(), e_weldJoint);
        }
        // The hub's picture lies on top of the bars.
        EXPECT_EQ(gear->sprite->getChildAt(gear->sprite->numChildren() - 1), gear->hub->picture().get());
        EXPECT_FLOAT_EQ(gear->hub->getBody()->GetFixtureList()->GetRestitution(), 0.5f);
    }
}

TEST_F(TurningTest, GearTurnsOnlyWhenPushedAndItsBarsTurnWithIt) {
    auto gear = make<Gear>(R"(<gear x="240" y="400" radius="20" barWidth="16" barLength="200" barCount="2"/>)");
    frame(30);
    b2Body* hub = gear->hub->getBody();
    EXPECT_NEAR(hub->GetAngularVelocity(), 0, 1e-6);
    hub->SetAngularVelocity(1);
    // The bars get the same speed as the hub. If the hub alone were pushed, the welds would share
    // its momentum with the resting bars and it would not reach 1 rad in the 15 frames (1 s).
    for (auto& bar : gear->bar) bar->getBody()->SetAngularVelocity(1);
    frame(15);
    const float angle = hub->GetAngle();
    EXPECT_NEAR(angle, 1, 0.01);
    // The second of two bars starts half a turn from the hub, and the weld has to keep that
    // difference.
    EXPECT_NEAR(gear->bar[1]->getBody()->GetAngle(), angle + kPi, 1e-3);
    EXPECT_NEAR(hub->GetPosition().x * 100, 240, 0.01);
    CallBack::doFunction();
    EXPECT_FLOAT_EQ(gear->bar[1]->sprite->rotation, gear->bar[1]->getBody()->GetAngle());
    EXPECT_FLOAT_EQ(gear->bar[1]->sprite->x, 240);
}

// The collision filters of every device as data, against Box2D's own rule
// (each category shares a bit with the other's mask).
TEST_F(TurningTest, CollisionFiltersMeetWhatTheyShould) {
    auto gear = make<Gear>(R"(<gear x="100" y="100" radius="20" barWidth="16" barLength="100" barCount="2"/>)");
    auto hole = make<RingHole>(R"(<ringhole x="240" y="400" barCount="3"/>)");
    auto balls = make<RingBall>(R"(<ringball x="240" y="400" radius="60" childradius="16"/>)");
    auto plank = make<RotateBar>(R"(<rotatebar centerX="240" centerY="700" width="200" height="20"/>)");
    const auto fixture = [](b2Body* b) { return b->GetFixtureList(); };
    // Stand-ins of the other bodies, with their kinds' bits.
    const auto other = [&](std::uint16_t category, std::uint16_t mask) {
        // All these boxes lie at the origin. Their place does not matter, since the world is not
        // stepped and only their filter data is read.
        return fixture(KSBox::makeBox(*world, true, 0, 0, 5, 5, category, mask));
    };
    b2Fixture* frog = other(Bit::CATEGORY_FROG, Bit::MASK_FROG);
    b2Fixture* terrain = other(Bit::CATEGORY_WALL, Bit::MASK_WALL);
    b2Fixture* crate = other(Bit::CATEGORY_BOX, Bit::Mask_ALL);
    b2Fixture* rope = other(1, Bit::MASK_ROPE);

    struct Case {
        const char* name;
        b2Fixture* device;
        bool frog, terrain, crate, rope;
    };
    // The four flags follow the order frog, terrain, crate, rope. The hubs of both rings touch
    // none of them, while the gear's hub touches all four.
    const Case cases[] = {
        {"gear bar", fixture(gear->bar[0]->getBody()), true, false, false, false},
        {"gear hub", fixture(gear->hub->getBody()), true, true, true, true},
        {"ring-hole bar", fixture(hole->box[0]->getBody()), true, true, false, false},
        {"ring-hole hub", fixture(hole->hub.body), false, false, false, false},
        {"ring ball", fixture(balls->ball[0].body), true, false, true, false},
        {"ring-ball hub", fixture(balls->hub.body), false, false, false, false},
        {"plank", fixture(plank->bar.body), true, true, true, false},
    };
    // The default filter decides from the two fixtures' filter data alone, so pairs can be asked
    // about without overlapping. Both directions must agree: a device whose mask names the frog
    // still misses it if the frog's mask leaves the device out.
    b2ContactFilter rule;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rule.ShouldCollide(c.device, frog), c.frog);
        EXPECT_EQ(rule.ShouldCollide(c.device, terrain), c.terrain);
        EXPECT_EQ(rule.ShouldCollide(c.device, crate), c.crate);
        EXPECT_EQ(rule.ShouldCollide(c.device, rope), c.rope);
    }
}

TEST_F(TurningTest, PlankTurnsFreelyOnItsPinWhichStaysUpright) {
    auto plank = make<RotateBar>(R"(<rotatebar centerX="240" centerY="400" width="200" height="20" rotate="10"/>)");
    ASSERT_TRUE(plank);
    EXPECT_TRUE(UserData::isKind(plank->bar.body, ID::WALL));
    EXPECT_NEAR(plank->sprite->rotation, 10 * kPi / 180, 1e-6);
    const eng::DisplayObject* board = plank->sprite->getChildAt(0);
    EXPECT_NEAR(board->width(), 200, 1e-3);
    EXPECT_NEAR(board->height(), 20, 1e-3);
    // A ball dropped on its right end tips it clockwise.
    KSBall::makeBall(*world, false, 320, 360, 15);
    // Two seconds, enough for the ball, 80 pixels right of the pin, to fall and push the plank
    // from its first 0.17 rad past 0.5.
    frame(30);
    const float angle = plank->bar.body->GetAngle();
    EXPECT_GT(angle, 0.5f);
    EXPECT_NEAR(plank->bar.getPosition().x, 240, 0.01);
    EXPECT_NEAR(plank->bar.getPosition().y, 400, 0.01);
    CallBack::doFunction();
    EXPECT_FLOAT_EQ(plank->sprite->rotation, angle);
    // The pin turns back by as much as the plank's picture has turned, so the two rotations
    // cancel.
    EXPECT_FLOAT_EQ(plank->sprite->rotation + plank->pin->rotation, 0);
    // The matrix entry b carries the sine of the whole rotation up to the stage, so 0 shows that
    // no parent in between tilts the pin.
    EXPECT_NEAR(plank->pin->getTransformationMatrix(stage.get()).b, 0, 1e-6) << "upright on the screen";
}

}  // namespace
