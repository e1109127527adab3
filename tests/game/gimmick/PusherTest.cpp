// The push block on a real stage world: its state machine frame by frame,
// the grey fade, the crank-and-rod stroke and the head disc.

#include <cmath>
#include <numbers>

#include "DeviceFixture.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "gimmick/Pusher.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"

namespace {

// Builds a push block from XML on a real stage world, taps it, steps frames and checks what the
// tap and the elapsed frames did to it. Most tests go the same way: make hangs the picture on the
// layer so that taps can find it, a tap starts the down state, and a counted number of frames
// leads to the next state. stageTouches shows whether a touch went past the block, and played()
// collects the sounds in order. The stroke tests compare body positions in pixels with the joint's
// own translation.
class PusherTest : public DeviceTest {
protected:
    std::unique_ptr<Pusher> make(const std::string& attributes) {
        // The result is null when read refuses the element, and otherwise the caller owns it, so
        // the block lives as long as the test's local pointer.
        auto p = Pusher::read(*world, element("<push " + attributes + "/>"));
        if (p) layer->addChild(p->picture());
        return p;
    }
    void tapBlock(const Pusher& p) { tap(p.sprite->x, p.sprite->y); }

    static bool faceIs(const Pusher& p, const char* name) { return p.face->texture() == Asset::getTexture(name); }
    static double translation(const Pusher& p) {
        // The joint measures in metres and SCALE turns that into pixels: 0 is the bottom of the
        // stroke and about the block's height is the top.
        return KSJoint::prismatic(p.boxJoint)->GetJointTranslation() * KSManager::SCALE;
    }
};

// The height is also the stroke: 100 px, from y 500 up to y 400. The block covers x 210 to 270 and
// y 450 to 550 at the start.
const char* const kBlock = R"(speed="1.5" x="240" y="500" width="60" height="100")";

TEST_F(PusherTest, TapKnocksItDownFor300FramesThenItIsHappyThenNormal) {
    auto p = make(kBlock);
    ASSERT_TRUE(p);
    b2RevoluteJoint* motor = KSJoint::revolute(p->motor);
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(faceIs(*p, "Pusher_normal"));

    tap(20, 20);  // beside the block: the stage's own
    EXPECT_EQ(stageTouches, 1);
    EXPECT_EQ(p->status, Pusher::STATUS_NORMAL);

    tapBlock(*p);
    EXPECT_EQ(stageTouches, 1) << "a tap the block takes is stopped there";
    EXPECT_EQ(played(), std::vector<std::string>{"pusher"});
    EXPECT_EQ(p->status, Pusher::STATUS_DOWN);
    EXPECT_TRUE(p->isDown);
    EXPECT_EQ(p->downCount, 300u);
    EXPECT_FALSE(motor->IsMotorEnabled());
    // With the motor off, damping lets the crank come to rest. It has to return to 0 on recovery,
    // or it would brake the motor.
    EXPECT_FLOAT_EQ(p->gear.body->GetAngularDamping(), 1);
    EXPECT_TRUE(faceIs(*p, "Pusher_down"));

    tapBlock(*p);  // while down: ignored and passed on
    EXPECT_EQ(stageTouches, 2);
    EXPECT_EQ(played().size(), 1u);

    // The tap itself does not count down, so 300 - 299 leaves 1 and the block is still down. A
    // count off by one fails here or one frame later.
    frame(299);
    EXPECT_TRUE(p->isDown);
    EXPECT_EQ(p->downCount, 1u);
    EXPECT_EQ(played().size(), 1u);

    frame();  // the 300th
    EXPECT_EQ(played(), (std::vector<std::string>{"pusher", "pusheractive"}));
    EXPECT_FALSE(p->isDown);
    EXPECT_EQ(p->status, Pusher::STATUS_HAPPY);
    EXPECT_TRUE(faceIs(*p, "Pusher_happy"));
    EXPECT_TRUE(motor->IsMotorEnabled());
    EXPECT_FLOAT_EQ(motor->GetMotorSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(p->gear.body->GetAngularDamping(), 0);
    // The happy count starts at 60 and counts in the same step.
    EXPECT_EQ(p->animCount, 59u);
    // 59 - 58 leaves 1, so the face is still happy. The next frame ends it, the 60th counting the
    // recovery frame.
    frame(58);
    EXPECT_EQ(p->status, Pusher::STATUS_HAPPY);
    frame();
    EXPECT_EQ(p->status, Pusher::STATUS_NORMAL);
    EXPECT_TRUE(faceIs(*p, "Pusher_normal"));
}

TEST_F(PusherTest, TapWhileHappyKnocksItOutAgain) {
    auto p = make(kBlock);
    tapBlock(*p);
    // The 300th frame starts the happy state, which lasts 59 more frames, so the second tap falls
    // inside it.
    frame(300);
    ASSERT_EQ(p->status, Pusher::STATUS_HAPPY);
    tapBlock(*p);
    EXPECT_EQ(stageTouches, 0);
    EXPECT_EQ(p->status, Pusher::STATUS_DOWN);
    EXPECT_EQ(p->downCount, 300u);
}

TEST_F(PusherTest, TapsWithTouchDisabledReachTheStage) {
    auto p = make(kBlock);
    Manager::setEnableTouch(false);
    tapBlock(*p);
    EXPECT_EQ(stageTouches, 1);
    EXPECT_EQ(p->status, Pusher::STATUS_NORMAL);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(KSJoint::revolute(p->motor)->IsMotorEnabled());
}

TEST_F(PusherTest, GreyLevelFallsAndRisesByATenthPerFrame) {
    auto p = make(kBlock);
    // Without a head disc the coloured block is child 0. With type 1 that place belongs to the
    // disc.
    auto* block = dynamic_cast<eng::Quad*>(p->sprite->getChildAt(0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->color(), Pusher::NormalColor);
    tapBlock(*p);
    EXPECT_DOUBLE_EQ(p->mVal, 0);
    const auto expectLevel = [&](double level) {
        EXPECT_DOUBLE_EQ(p->mVal, level);
        // A face without a filter counts as saturation 1. The face fades through a filter, while
        // the block is given a computed colour, so both are checked against the same level.
        EXPECT_FLOAT_EQ(p->face->filter ? dynamic_cast<eng::ColorMatrixFilter&>(*p->face->filter).saturation : 1,
                        static_cast<float>(1 + level));
        EXPECT_EQ(block->color(), SaturationTint::saturate(Pusher::NormalColor, 1 + level));
    };
    for (int f = 1; f <= 12; ++f) {
        SCOPED_TRACE(f);
        frame();
        // The level reaches -1 at frame 10. Frames 11 and 12 check that it stops there.
        expectLevel(std::max(-1.0, -0.1 * f));
    }
    // 12 + 287 = 299 frames down, so the first pass of the next loop is the 300th frame and
    // already expects -0.9.
    frame(300 - 12 - 1);
    expectLevel(-1);
    for (int f = 1; f <= 12; ++f) {  // back from the 300th frame on
        SCOPED_TRACE(f);
        frame();
        expectLevel(std::min(0.0, -1 + 0.1 * f));
    }
    EXPECT_EQ(block->color(), Pusher::NormalColor);
}

TEST(SaturationTint, GreyKeepsTheLuminance) {
    const std::uint32_t grey = SaturationTint::saturate(Pusher::NormalColor, 0);
    EXPECT_EQ(grey >> 16, grey & 0xFF);
    EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
    // The sum is 71.461 + 72.788 + 5.7 = 149.949, so with this tolerance 150 passes and a
    // truncated 149 fails.
    EXPECT_NEAR(grey & 0xFF, 0.299 * 0xEF + 0.587 * 0x7C + 0.114 * 0x32, 0.5);
    EXPECT_EQ(SaturationTint::saturate(Pusher::NormalColor, 1), Pusher::NormalColor);
}

// The crank turns at minus the motor speed (the crank is the joint's first
// body), once in 2 pi / 1.5 s, and strokes the piston over [0, h] along
// rotate - 90 degrees.
TEST_F(PusherTest, CrankTurnsAndThePistonStrokesAlongItsAxis) {
    struct Case {
        double rotate;
        float axisX, axisY;
    };
    for (const Case c : {Case{0, 0, -1}, Case{90, 1, 0}, Case{-90, -1, 0}}) {
        SCOPED_TRACE(c.rotate);
        // The previous round's block is local to the loop body, so it is already destroyed when
        // the stage is set up again.
        SetUp();
        auto p = make(std::string(kBlock) + " rotate=\"" + std::to_string(c.rotate) + "\"");
        const b2Vec2 axis = Pusher::strokeAxis(c.rotate);
        EXPECT_NEAR(axis.x, c.axisX, 1e-6);
        EXPECT_NEAR(axis.y, c.axisY, 1e-6);
        EXPECT_FLOAT_EQ(p->sprite->rotation, static_cast<float>(c.rotate * std::numbers::pi / 180));

        // Gives the motor time to bring the crank up to speed before the turn is measured.
        frame(15);
        EXPECT_NEAR(p->gear.body->GetAngularVelocity(), -1.5, 0.02);
        const double start = p->gear.body->GetAngle();
        double lo = 1e9, hi = -1e9, off = 0;
        // 2 pi / 1.5 is 4.19 s, which at 15 steps a second is 62.8 frames, rounded to 63.
        const int turn = static_cast<int>(std::lround(2 * std::numbers::pi / 1.5 / Manager::stepTime));  // 63
        EXPECT_EQ(turn, 63);
        for (int f = 0; f < turn; ++f) {
            frame();
            const double t = translation(*p);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
            // The piston stays on its axis through (240, 500).
            const b2Vec2 q = p->box.getPosition() - b2Vec2(240, 500);
            // The axis has length 1, so the cross product is the distance sideways from it in
            // pixels, and the dot product below is the distance along it.
            off = std::max(off, std::fabs(static_cast<double>(q.x * axis.y - q.y * axis.x)));
            EXPECT_NEAR(q.x * axis.x + q.y * axis.y, t, 0.5);
        }
        EXPECT_NEAR(p->gear.body->GetAngle() - start, -2 * std::numbers::pi, 0.1);
        // Both ends are bounded from two sides, so a stroke that is too short fails as well as one
        // that is too long.
        EXPECT_GE(lo, -1);
        EXPECT_LE(lo, 3);
        EXPECT_LE(hi, 101);
        EXPECT_GE(hi, 97);
        EXPECT_LT(off, 0.5);
        // The picture shows where the piston was before the step.
        const b2Vec2 before = p->box.getPosition();
        frame();
        EXPECT_FLOAT_EQ(p->sprite->x, before.x);
        EXPECT_FLOAT_EQ(p->sprite->y, before.y);
    }
}

TEST_F(PusherTest, MoveposOneStartsAtTheTopOfTheStroke) {
    auto p = make(std::string(kBlock) + R"( movepos="1")");
    EXPECT_NEAR(p->box.getPosition().y, 450, 0.01);  // placed h/2 up
    // Half a turn from the crank's zero, which belongs to the bottom of the stroke.
    EXPECT_NEAR(p->gear.body->GetAngle(), std::numbers::pi, 1e-6);
    frame();  // the joints settle it at the top, and the crank turns it down
    EXPECT_GT(translation(*p), 90);
}

TEST_F(PusherTest, KnockedDownUprightPistonSinksAndStaysDown) {
    auto p = make(kBlock);
    frame(20);  // on its way up
    // Makes sure the piston has really risen, or the sinking checked below would prove nothing.
    ASSERT_GT(translation(*p), 20);
    tapBlock(*p);
    frame(150);  // it sinks, rocks on the rod and comes to rest
    EXPECT_LT(translation(*p), 1);
    const double angle = p->gear.body->GetAngle();
    // 150 + 100 = 250 frames stay within the 300 of the down state, so the motor is still off.
    frame(100);
    EXPECT_LT(translation(*p), 1);
    // Near the bottom a small turn of the crank hardly moves the piston, so the angle is checked
    // as well to prove rest.
    EXPECT_NEAR(p->gear.body->GetAngle(), angle, 0.01);
}

TEST_F(PusherTest, OnlyTypeOneHasAHeadDiscOnItsTopEnd) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        SetUp();
        auto p = make(std::string(kBlock) + " type=\"" + std::to_string(type) + "\" hasFace=\"false\"");
        const bool head = type == Pusher::CIRCLE;
        ASSERT_EQ(p->head != nullptr, head);
        EXPECT_EQ(bodyCount(*world), head ? 4 : 3);  // ground, piston, crank (+ head)
        EXPECT_EQ(dynamic_cast<eng::Shape*>(p->sprite->getChildAt(0)) != nullptr, head);
        EXPECT_EQ(p->sprite->getChildAt(p->sprite->numChildren() - 1), p->face.get()) << "the face is always shown";
        if (!head) continue;
        EXPECT_NEAR(p->head->getPosition().x, 240, 0.01);
        // The top end is half the height above the centre: 500 - 50 = 450. The radius below is
        // half the width, 30.
        EXPECT_NEAR(p->head->getPosition().y, 450, 0.01);
        EXPECT_NEAR(p->head->body->GetFixtureList()->GetShape()->m_radius * 100, 30, 1e-4);
        EXPECT_FALSE(p->head->body->IsSleepingAllowed());
        frame(20);
        // After 20 frames the piston has moved, and the disc must have travelled with it, still 50
        // px above its centre.
        const b2Vec2 gap = p->head->getPosition() - p->box.getPosition();
        EXPECT_NEAR(gap.x, 0, 0.5);
        EXPECT_NEAR(gap.y, -50, 0.5);
        // 70 px above the centre is beyond the block's 50 but within the disc's reach of 50 + 30 =
        // 80, so the disc itself must take the tap.
        tap(p->sprite->x, p->sprite->y - 50 - 20);  // on the disc, above the block
        EXPECT_EQ(p->status, Pusher::STATUS_DOWN);
    }
}

// A turned block's head body stands where its picture is: at the end the
// piston strokes towards.
TEST_F(PusherTest, TurnedHeadSitsAtTheStrokeEnd) {
    auto p = make(std::string(kBlock) + R"( type="1" rotate="90")");
    ASSERT_TRUE(p->head);
    // At 90 degrees the stroke axis is (1, 0), so the end lies at 240 + 50 = 290 and y stays 500.
    EXPECT_NEAR(p->head->getPosition().x, 290, 0.01);
    EXPECT_NEAR(p->head->getPosition().y, 500, 0.01);
    // Maps the disc's own origin through the turned sprite, so picture and body are compared in
    // the same stage coordinates.
    const eng::Point disc = p->sprite->getChildAt(0)->localToGlobal(eng::Point(0, 0));
    EXPECT_NEAR(disc.x, 290, 0.01);
    EXPECT_NEAR(disc.y, 500, 0.01);
}

}  // namespace
