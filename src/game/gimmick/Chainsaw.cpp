/*
 * Moves a saw along a straight track with two bodies: a carrier that slides on a prismatic joint
 * to the ground, and the saw, pinned to it by a motorised revolute joint. read validates the
 * element and corrects the set point, then make builds the bodies and joints at the base and moves
 * them to the set point. process, registered with CallBack, draws the saw and flips both motors by
 * its distance from the base. make returns nothing, so read takes a null saw body as failure.
 */
#include "gimmick/Chainsaw.h"

#include <algorithm>
#include <cmath>

#include "app/Asset.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {
constexpr double CARRIER_RADIUS = 50;      // pixels
// Upper limits on what the motors may spend to hold their speeds; the speeds themselves come from
// the stage element.
constexpr double MAX_MOTOR_FORCE = 2000;   // newtons
constexpr double MAX_MOTOR_TORQUE = 20000; // newton metres
}  // namespace

Chainsaw::~Chainsaw() { CallBack::removeCallBack(this); }

std::unique_ptr<Chainsaw> Chainsaw::read(KSWorld& world, const pugi::xml_node& e) {
    auto n = [&](const char* name) { return StageValue::number(e, name); };
    const eng::Point base(static_cast<float>(n("baseX")), static_cast<float>(n("baseY")));
    eng::Point set(static_cast<float>(n("setX")), static_cast<float>(n("setY")));
    const eng::Point axis(static_cast<float>(n("axisX")), static_cast<float>(n("axisY")));
    const double transition = n("transition");
    const double axisLength = std::hypot(axis.x, axis.y);
    // The axis length is a divisor below, and make sets the far reversal point at transition - 1
    // pixels, which has to stay above 0.
    if (axisLength < 1e-6 || transition <= 1) {
        StageValue::warn(e, "a chainsaw needs a non-zero axis and a transition above 1; skipped");
        return nullptr;
    }
    // The track runs from the base to base - transition * axis; a set point
    // elsewhere would be dragged across the stage by the joint.
    const double ux = axis.x / axisLength, uy = axis.y / axisLength;
    // Splits the set point into a distance along the track and one across it, with half a pixel of
    // tolerance. Base (100, 100), axis (1, 0), transition 200 and set (50, 130) give along = 50
    // and off = 30, so the point moves to (50, 100).
    const double along = -((set.x - base.x) * ux + (set.y - base.y) * uy);
    const double off = std::fabs(-(set.x - base.x) * uy + (set.y - base.y) * ux);
    if (along < -0.5 || along > transition + 0.5 || off > 0.5) {
        const double t = std::clamp(along, 0.0, transition);
        set = eng::Point(static_cast<float>(base.x - ux * t), static_cast<float>(base.y - uy * t));
        StageValue::warn(e, "the set point is off the track; moved onto it");
    }
    auto saw = std::make_unique<Chainsaw>();
    saw->make(world, base, set, n("radius"), axis, transition, n("ballSpeed"), n("rotateSpeed"));
    if (!saw->ball.body) return nullptr;
    return saw;
}

void Chainsaw::make(KSWorld& world, eng::Point base, eng::Point set, double radius, eng::Point axis,
                    double transition, double ballSpeed, double rotateSpeed) {
    ballPin.setFix();
    ballPin.setSize(CARRIER_RADIUS);
    ballPin.setBits(Bit::Category_NONE, Bit::Category_NONE);
    ballPin.setBodyType(2);
    ballPin.setDefPosition(base.x, base.y);
    b2Body* carrier = ballPin.build(world);
    if (!carrier) return;

    const double axisLength = std::hypot(axis.x, axis.y);
    const b2Vec2 unit = axisLength > 0 ? b2Vec2(static_cast<float>(axis.x / axisLength), static_cast<float>(axis.y / axisLength))
                                       : b2Vec2(1, 0);
    b2PrismaticJointDef track;
    // Box2D measures translation as body B relative to body A. With the carrier as A and the
    // ground as B, a growing translation moves the carrier against the axis. The place where the
    // joint is made counts as translation 0, so the carrier must still be at the base here.
    track.Initialize(carrier, world.getGroundBody(), carrier->GetWorldCenter(), unit);
    track.enableLimit = true;
    track.lowerTranslation = 0;
    track.upperTranslation = static_cast<float>(transition / KSManager::SCALE);
    track.enableMotor = true;
    track.maxMotorForce = static_cast<float>(MAX_MOTOR_FORCE);
    track.motorSpeed = static_cast<float>(ballSpeed);
    joint = world.createJoint(track);
    length = transition - 1;

    ball.setFix();
    ball.setSize(radius);
    ball.setBits(Bit::Category_ALL, Bit::MASK_CHAINSAW);
    ball.setBodyType(2);
    ball.setDefPosition(base.x, base.y);
    b2Body* saw = ball.build(world, std::make_shared<UserData>(ID::CHAINSAW));
    if (!saw) return;

    // Saw first, carrier second: the motor drives the carrier's spin minus the
    // saw's, so the saw turns at -rotateSpeed.
    b2RevoluteJointDef spin;
    spin.Initialize(saw, carrier, saw->GetWorldCenter());
    spin.enableMotor = true;
    spin.maxMotorTorque = static_cast<float>(MAX_MOTOR_TORQUE);
    spin.motorSpeed = static_cast<float>(rotateSpeed);
    ballJoint = world.createJoint(spin);

    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    image = std::make_shared<eng::Image>(Asset::getTexture(textureName));
    image->pivotX = image->localWidth() / 2;
    image->pivotY = image->localHeight() / 2;
    image->setScale(static_cast<float>(radius / 32));
    sprite->addChild(image);

    CallBack::addCallBack(this, [this] { process(); });
    baseX = base.x;
    baseY = base.y;
    // Both bodies move together, and only now that the joints exist: moved earlier, the set point
    // would become the zero of the track. The base and the image must be ready too, since process
    // uses them.
    ballPin.setPosition(set.x, set.y);
    ball.setPosition(set.x, set.y);
    process();
}

void Chainsaw::process() {
    b2Body* saw = ball.body;
    if (!saw) return;
    const b2Vec2 p = ball.getPosition();
    image->setPosition(p.x, p.y);
    image->rotation = static_cast<float>(saw->GetAngle());
    const double d = std::hypot(p.x - baseX, p.y - baseY);
    // With a transition of 200, length is 199, so the motors are left alone while the saw is more
    // than 1 and less than 199 pixels from the base. The casts rely on make storing a prismatic
    // joint in joint and a revolute one in ballJoint.
    if (d >= length || d <= 1) {
        if (auto* track = static_cast<b2PrismaticJoint*>(joint.get())) track->SetMotorSpeed(-track->GetMotorSpeed());
        if (auto* spin = static_cast<b2RevoluteJoint*>(ballJoint.get())) spin->SetMotorSpeed(-spin->GetMotorSpeed());
    }
}
