// Joints doing what the joint maker promises, on real worlds, and joint
// handles that read null once their joint is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/KSBall.h"
#include "physics/KSBox.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"

namespace {

// Box2D's own time step in seconds: 15 steps make one second, so the step counts below read as
// times, 60 being four seconds.
constexpr double kStep = 1.0 / 15;

// The two iteration counts are Box2D's velocity and position passes; the tight tolerances below
// depend on joints being solved with this many.
void steps(KSWorld& world, int n) {
    for (int i = 0; i < n; ++i) world.step(kStep, 10, 10);
}

// Positions and half sizes are in pixels, 100 to a Box2D metre, so a box at y = 400 reads 4.0 from
// its body. The KSBox dies on return while its body lives on in the world, which is why the tests
// hold plain b2Body pointers. Sleep is off so that a box at rest keeps being solved.
b2Body* box(KSWorld& world, double x, double y, double halfW = 10, double halfH = 10) {
    KSBox b;
    b.setDefPosition(x, y);
    b.setSize(halfW, halfH);
    b.allowSleep(false);
    return b.build(world);
}

}  // namespace

// b2JointType gives 0 to an unknown joint, so the revolute joint is 1; a renumbered constant would
// stop matching what b2Joint::GetType() gives.
TEST(KSJoint, KindsAreBox2DsJointCodes) {
    EXPECT_EQ(KSJoint::TYPE_REVOLUTE, 1);
    EXPECT_EQ(KSJoint::TYPE_PRISMATIC, 2);
    EXPECT_EQ(KSJoint::TYPE_DISTANCE, 3);
    EXPECT_EQ(KSJoint::TYPE_PURLLEY, 4);
    EXPECT_EQ(KSJoint::TYPE_MOUSE, 5);
    EXPECT_EQ(KSJoint::TYPE_GEAR, 6);
}

// A revolute joint's speed is body B's turn relative to body A's. The hub is A and the ground,
// which cannot turn, is B, so a motor speed of 0.5 turns the hub at -0.5 radians per second.
TEST(KSJoint, RevoluteMotorTurnsTheBodyAgainstItsSpeed) {
    for (double speed : {0.5, -0.5, 2.0}) {
        SCOPED_TRACE(speed);
        KSWorld world(0, 1.5);
        b2Body* hub = box(world, 240, 400, 40, 5);
        KSJoint maker;
        KSJointRef joint = KSJoint::setMotor(maker.setRotateJoint(world, "", hub), speed, 2000);
        ASSERT_NE(KSJoint::revolute(joint), nullptr);
        EXPECT_EQ(joint->GetBodyA(), hub);
        EXPECT_EQ(joint->GetBodyB(), world.getGroundBody());
        steps(world, 15);
        EXPECT_NEAR(hub->GetAngularVelocity(), -speed, 1e-3);
        EXPECT_NEAR(hub->GetAngle(), -speed * 1.0, 0.05 * std::fabs(speed));  // one second turned
        // Gravity pulls at 1.5 throughout, so an unchanged y shows that the pin carries the hub's
        // weight while the motor turns it.
        EXPECT_NEAR(hub->GetPosition().y, 4.0f, 1e-3f);                         // held at its axle
    }
}

// The offset is in pixels from the body's centre: 100 - 50 = 50 px puts the anchor at x = 0.5, the
// plank's left end, since its half width is 50.
TEST(KSJoint, RotateJointWithOffsetTurnsAboutThatPoint) {
    KSWorld world(0, 1.5);
    b2Body* plank = box(world, 100, 100, 50, 5);
    KSJoint maker;
    KSJointRef joint = maker.setRotateJoint(world, "", plank, nullptr, b2Vec2(-50, 0));
    EXPECT_NEAR(joint->GetAnchorA().x, 0.5f, 1e-5f);
    steps(world, 60);  // swings down about its left end
    const b2Vec2 end = plank->GetWorldPoint(b2Vec2(-0.5f, 0));
    EXPECT_NEAR(end.x, 0.5f, 0.01f);
    EXPECT_NEAR(end.y, 1.0f, 0.01f);
    // The centre started at x = 1.0; without this check a plank that never swung would pass the
    // two above.
    EXPECT_LT(plank->GetPosition().x, 0.9f);
}

TEST(KSJoint, AngleLimitsHold) {
    KSWorld world(0, 0);
    b2Body* head = box(world, 200, 200, 30, 5);
    KSJoint maker;
    // The upper limit comes before the lower one in this call, as the two limit checks below
    // confirm.
    KSJointRef joint = maker.setRotateJointLimitAngle(world, "", 0.35, -0.35, head);
    b2RevoluteJoint* r = KSJoint::revolute(joint);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->IsLimitEnabled());
    EXPECT_FLOAT_EQ(r->GetLowerLimit(), -0.35f);
    EXPECT_FLOAT_EQ(r->GetUpperLimit(), 0.35f);
    EXPECT_FALSE(r->GetCollideConnected());
    // The second torque starts from the limit the first one reached, so the head crosses the whole
    // range of 0.7 radians within its 45 steps.
    for (float torque : {5.0f, -5.0f}) {
        for (int i = 0; i < 45; ++i) {
            // Box2D clears applied torques after a step, so the push is renewed before each one.
            head->ApplyTorque(torque, true);
            world.step(kStep, 10, 10);
        }
        // The head is body A here too, so the joint angle has the opposite sign to the head's own:
        // a positive torque ends at the joint's lower limit.
        EXPECT_NEAR(r->GetJointAngle(), torque > 0 ? -0.35 : 0.35, b2_angularSlop);
        EXPECT_NEAR(head->GetAngle(), torque > 0 ? 0.35 : -0.35, b2_angularSlop);
    }
}

TEST(KSJoint, PrismaticLimitsAndMotorHold) {
    KSWorld world(0, 1.5);
    b2Body* piston = box(world, 100, 300);
    KSJoint maker;
    // Without a key of its own the slide is filed under a number, "0" for the first. The ground is
    // body A and the piston B, the reverse of a rotate joint, so translation and motor speed share
    // the sign of the piston's movement along the axis.
    KSJointRef slide = maker.setPrismaticJoint(world, piston, b2Vec2(0, 1));
    EXPECT_EQ(maker.joint.count("0"), 1u);
    EXPECT_EQ(slide->GetBodyA(), world.getGroundBody());
    // The limits are given in pixels and kept in metres: 50 becomes 0.5. With y growing downwards,
    // the axis (0, 1) makes the upper limit the lowest position.
    KSJoint::setPrismaticTranslate(slide, true, 0, 50);
    b2PrismaticJoint* p = KSJoint::prismatic(slide);
    EXPECT_FLOAT_EQ(p->GetUpperLimit(), 0.5f);

    steps(world, 60);  // falls to the upper limit, 50 px below the start
    EXPECT_NEAR(p->GetJointTranslation(), 0.5f, b2_linearSlop);
    EXPECT_NEAR(piston->GetPosition().y, 3.5f, b2_linearSlop);
    EXPECT_NEAR(piston->GetPosition().x, 1.0f, 1e-4f);

    KSJoint::setMotor(slide, -1, 2000);  // back up the axis, to the lower limit
    steps(world, 30);
    EXPECT_NEAR(p->GetJointTranslation(), 0.0f, b2_linearSlop);
    EXPECT_NEAR(piston->GetPosition().y, 3.0f, b2_linearSlop);

    KSJoint::setPrismaticTranslate(slide, false);
    steps(world, 15);  // unlimited: the motor carries it on upwards
    // One second at speed 1 lifts the piston from 3.0 to about 2.0, well past the old lower limit.
    EXPECT_LT(piston->GetPosition().y, 2.2f);
}

TEST(KSJoint, WeldHoldsTwoBodiesAsOne) {
    KSWorld world(0, 1.5);
    b2Body* a = box(world, 100, 100);
    b2Body* b = box(world, 120, 100);
    KSJoint maker;
    // Pinned at its centre, a gets no turn from its own weight; b's centre, 0.2 to the right,
    // supplies the lever that turns the pair.
    maker.setRotateJoint(world, "", a);  // a swings about its centre
    KSJointRef weld = maker.setWeldJoint(world, b, a, b2Vec2(110, 100));
    ASSERT_NE(weld, nullptr);
    EXPECT_FALSE(weld->GetCollideConnected());
    EXPECT_NEAR(weld->GetAnchorA().x, 1.1f, 1e-5f);
    steps(world, 60);
    EXPECT_GT(std::fabs(a->GetAngle()), 0.5f);  // the pair has turned under b's weight
    EXPECT_NEAR(b->GetAngle() - a->GetAngle(), 0.0f, 0.01f);
    EXPECT_NEAR(b2Distance(a->GetPosition(), b->GetPosition()), 0.2f, 0.002f);

    // The last argument lets the welded bodies collide with each other; the weld above left it out
    // and got false.
    KSJointRef touching = maker.setWeldJoint(world, a, b, std::nullopt, true);
    EXPECT_TRUE(touching->GetCollideConnected());
}

TEST(KSJoint, DistanceJointsHoldTheirLengthOrSpring) {
    KSWorld world(0, 1.5);
    KSBall bob;
    bob.setSize(8);
    bob.setDefPosition(300, 200);
    bob.build(world);
    KSJoint maker;
    const b2Vec2 pivot(2, 2);
    maker.setDistanceJoint(world, "", world.getGroundBody(), bob.body, pivot, bob.body->GetPosition());
    // Checked before the lookup below, because operator[] would add an empty entry for an absent
    // key.
    ASSERT_EQ(maker.joint.count(""), 1u);
    EXPECT_FALSE(maker.joint[""]->GetCollideConnected());
    float lowest = 0;
    for (int i = 0; i < 120; ++i) {
        world.step(kStep, 10, 10);
        // The bob starts at (3, 2), level with the pivot and 1.0 from it, and must keep that
        // length at each step, not just at the end.
        EXPECT_NEAR(b2Distance(pivot, bob.body->GetPosition()), 1.0f, 0.005f);
        lowest = std::max(lowest, bob.body->GetPosition().y);
    }
    // y grows downwards, so the lowest point is the largest y; hanging straight down would be 2 +
    // 1 = 3.0.
    EXPECT_GT(lowest, 2.9f);  // it swung through the bottom

    // A spring of 1 Hz, critically damped, about a rest length of 0 (which
    // Box2D raises to its linear slop): it settles g / (2 pi f)^2 further down.
    KSBall weight;
    weight.setSize(8);
    weight.setDefPosition(100, 100);
    weight.build(world);
    // Both anchors are the weight's own position, which makes the rest length 0 before Box2D
    // raises it.
    b2DistanceJointDef def = KSJoint::makeDistanceJointDef(world, weight.body, world.getGroundBody(),
                                                           weight.body->GetPosition(), weight.body->GetPosition());
    KSJoint::setSpring(def, 1, 1);
    EXPECT_GT(def.stiffness, 0);
    ASSERT_NE(maker.setDistanceJointFromDef(world, "spring", def), nullptr);
    steps(world, 90);
    // Gravity 1.5 over (2 pi)^2, about 39.5, gives a sag of about 0.038, or 3.8 px; the check
    // below allows 2 % of that.
    const double sag = 1.5 / std::pow(2 * std::numbers::pi, 2);
    EXPECT_NEAR(weight.body->GetPosition().y - 1.0, b2_linearSlop + sag, 0.02 * sag);
    EXPECT_NEAR(weight.body->GetPosition().x, 1.0f, 1e-3f);
}

TEST(KSJoint, MouseJointPullsTheBodyToItsTarget) {
    KSWorld world(0, 1.5);
    b2Body* crate = box(world, 100, 100, 20, 20);
    // box() turned sleeping off, so it is allowed again before the crate is put to sleep by hand.
    crate->SetSleepingAllowed(true);
    crate->SetAwake(false);
    KSJointRef drag = KSJoint::setMouseJoint(world, crate, crate->GetWorldCenter(), 5);
    b2MouseJoint* m = KSJoint::mouse(drag);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->GetStiffness(), 0);
    EXPECT_FLOAT_EQ(m->GetMaxForce(), 5.0f);
    // This has to come before SetTarget, which wakes the body itself and would hide a joint that
    // was created on a sleeping crate without waking it.
    EXPECT_TRUE(crate->IsAwake());
    m->SetTarget(KSManager::getScaleVec(300, 200));
    steps(world, 45);
    // Anchor B is the grabbed point on the crate, its centre here, so it should arrive at the
    // scaled target (3, 2).
    EXPECT_NEAR(m->GetAnchorB().x, 3.0f, 0.01f);
    EXPECT_NEAR(m->GetAnchorB().y, 2.0f, 0.01f);
    EXPECT_LT(crate->GetLinearVelocity().Length(), 0.05f);
}

TEST(KSJoint, HandlesReadNullOnceTheirBodiesAreGone) {
    KSWorld world(0, 1.5);
    b2Body* frog = box(world, 100, 100);
    b2Body* crate = box(world, 200, 100);
    KSJoint maker;
    KSJointRef pin = maker.setRotateJointLimitAngle(world, "", 0, 0, frog);
    KSJointRef drag = KSJoint::setMouseJoint(world, crate, crate->GetPosition(), 5);
    KSJointRef axle = maker.setRotateJoint(world, "axle", crate);
    ASSERT_TRUE(pin && drag && axle);

    // The mouse joint and the axle both hang on the crate and go with it; the pin belongs to the
    // frog and stays.
    world.destroyBody(crate);
    EXPECT_EQ(drag, nullptr);
    EXPECT_EQ(axle, nullptr);
    EXPECT_EQ(maker.joint["axle"], nullptr);
    EXPECT_NE(pin, nullptr);
    world.destroyJoint(drag);  // gone already: nothing happens
    world.destroyBody(crate);
    world.destroyBody(world.getGroundBody());  // never destroyed
    // The ground and the frog are left: the repeated destroy and the one aimed at the ground
    // changed nothing.
    EXPECT_EQ(world.engine().GetBodyCount(), 2);

    world.clearWorld();
    EXPECT_EQ(pin, nullptr);
    EXPECT_EQ(world.engine().GetJointCount(), 0);
}

// A gear joint points at the two joints it couples; Box2D does not remove it
// with them, so the world does, before they go.
TEST(KSJoint, GearJointsGoBeforeTheJointsTheyCouple) {
    KSWorld world(0, 0);
    KSJoint maker;
    // Fills the caller's variables with two joints that a gear can couple. Each has its moving
    // body as body B, the wheel on the axle and the rack on the slide, because a Box2D gear drives
    // the second body of each joint.
    auto geared = [&](b2Body*& hub, b2Body*& wheel, b2Body*& rack, KSJointRef& axle, KSJointRef& slide) {
        hub = box(world, 100, 100);
        wheel = box(world, 100, 130);
        rack = box(world, 200, 100);
        // Made through the world and not the maker, so that the hub, not the ground, is body A.
        axle = world.createJoint(KSJoint::makeRevoluteJointDef(world, hub, wheel, wheel->GetPosition()));
        slide = maker.setPrismaticJoint(world, rack, b2Vec2(1, 0));
        return maker.setGearJoint(world, "gear", axle, slide, 1);
    };
    b2Body *hub, *wheel, *rack;
    KSJointRef axle, slide;
    KSJointRef gear = geared(hub, wheel, rack, axle, slide);
    ASSERT_NE(gear, nullptr);
    // The wheel drives the rack: turn plus ratio x travel stays as it was.
    auto coupled = [&] {
        // With ratio 1 the gear keeps angle + translation constant: if the axle's angle grows by
        // 0.1, the slide travels -0.1.
        return KSJoint::revolute(axle)->GetJointAngle() + KSJoint::prismatic(slide)->GetJointTranslation();
    };
    const float before = coupled();
    wheel->SetAngularVelocity(2);
    for (int i = 0; i < 15; ++i) world.step(1.0 / 15, 10, 10);
    // The rack was never pushed, so any travel came through the gear; without it the sum below
    // could hold with nothing moving.
    EXPECT_GT(std::fabs(KSJoint::prismatic(slide)->GetJointTranslation()), 0.005f);
    EXPECT_NEAR(coupled(), before, 1e-3f);

    // The gear goes first because it refers to the slide; the axle, its other half, does not
    // depend on either and survives.
    world.destroyJoint(slide);
    EXPECT_EQ(gear, nullptr);
    EXPECT_NE(axle, nullptr);

    // The hub is in no edge of the gear, only of its axle.
    gear = maker.setGearJoint(world, "gear", axle, maker.setPrismaticJoint(world, rack, b2Vec2(1, 0)), 1);
    ASSERT_NE(gear, nullptr);
    // Destroying the hub takes the axle, and the axle takes the gear, so the world must look for
    // gears from each joint that goes, not just from the body's own joint list.
    world.destroyBody(hub);
    EXPECT_EQ(axle, nullptr);
    EXPECT_EQ(gear, nullptr);
    // A gear left behind would still point at the freed hub and read it in this step.
    world.step(1.0 / 15, 10, 10);

    // A coupled joint's second body must move: a joint to the ground is refused.
    const unsigned refusals = KSManager::refusalCount();
    // A rotate joint without a second body has the ground as body B, which a gear cannot turn; the
    // rail is fine, as its body B is the rack.
    KSJointRef toGround = maker.setRotateJoint(world, "", wheel);
    KSJointRef rail = maker.setPrismaticJoint(world, rack, b2Vec2(0, 1));
    ASSERT_TRUE(toGround && rail);
    EXPECT_EQ(maker.setGearJoint(world, "", toGround, rail, 1), nullptr);
    EXPECT_GT(KSManager::refusalCount(), refusals);
}

// Rotate joints made with the same key share one entry, whereas prismatic joints take the next
// number as theirs, so two of them never displace each other.
TEST(KSJoint, TheTableKeepsTheLastJointOfAKey) {
    KSWorld world(0, 0);
    b2Body* a = box(world, 0, 0);
    b2Body* b = box(world, 100, 0);
    KSJoint maker;
    KSJointRef first = maker.setRotateJoint(world, "", a);
    KSJointRef second = maker.setRotateJoint(world, "", b);
    EXPECT_EQ(maker.joint.size(), 1u);
    EXPECT_EQ(maker.joint[""].get(), second.get());
    EXPECT_NE(first, nullptr);  // replaced in the table, not destroyed
    EXPECT_EQ(world.engine().GetJointCount(), 2);
    maker.setPrismaticJoint(world, a, b2Vec2(0, 1));
    maker.setPrismaticJoint(world, b, b2Vec2(0, 1));
    EXPECT_EQ(maker.joint.count("0") + maker.joint.count("1"), 2u);

    maker.removeJoint(world, "");
    EXPECT_EQ(second, nullptr);
    // Four joints were made, two rotate and two prismatic; removing the key "" destroys `second`,
    // the one it last named.
    EXPECT_EQ(world.engine().GetJointCount(), 3);
    maker.removeAllJoints(world);
    EXPECT_TRUE(maker.joint.empty());
    EXPECT_EQ(world.engine().GetJointCount(), 1);  // `first` was never in the table any more
}

TEST(KSJoint, LineAndPulleyJointsMoveAlongTheirPaths) {
    KSWorld world(0, 1.5);
    b2Body* carrier = box(world, 100, 100);
    KSJoint maker;
    // The axis (1, 0) is horizontal, so the carrier may slide sideways but gravity must not lower
    // it.
    ASSERT_NE(maker.setLineJoint(world, "", nullptr, carrier, carrier->GetPosition(), b2Vec2(1, 0)), nullptr);
    b2Body* left = box(world, 300, 300);
    b2Body* right = box(world, 400, 300, 10, 20);  // twice as heavy
    // The points (3, 1) and (4, 1) are the pulley's fixed ends, each 2.0 above its box.
    KSJointRef pulley = maker.setPulleyJoint(world, "p", left, right, b2Vec2(3, 1), b2Vec2(4, 1),
                                             left->GetPosition(), right->GetPosition());
    ASSERT_NE(pulley, nullptr);
    steps(world, 15);
    EXPECT_NEAR(carrier->GetPosition().y, 1.0f, 0.01f);     // held on its line
    // With masses 1 and 2 the pair accelerates at 1.5 / 3 = 0.5, so in one second the light box
    // rises by about 0.25, clear of the 0.05 asked for.
    EXPECT_LT(left->GetPosition().y, 3.0f - 0.05f);          // the light side rises
    // The rope's two lengths keep their sum, so what one side rises the other sinks, and the
    // heights still add up to 3 + 3.
    EXPECT_NEAR(left->GetPosition().y + right->GetPosition().y, 6.0f, 0.01f);
}
