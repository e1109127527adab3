/*
 * Hangs four balls on a motorised hub that touches nothing, and draws them over a fixed circle.
 * Building places the balls on the circle, joins each to the hub and then registers a per-frame
 * step. From then on the physics moves the balls, and the step copies their positions to the
 * pictures.
 */
#include "gimmick/RingBall.h"

#include <cmath>

#include "app/Asset.h"
#include "engine/display/Shape.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

eng::ImagePtr centredImage(const std::string& name, double scale) {
    // A missing texture still yields an image, with its pivot at 0, so callers need no null check.
    eng::TexturePtr t = Asset::getTexture(name);
    auto image = std::make_shared<eng::Image>(t);
    image->pivotX = t ? t->width() / 2 : 0;
    image->pivotY = t ? t->height() / 2 : 0;
    image->setScale(static_cast<float>(scale));
    image->touchable = false;
    return image;
}

}  // namespace

double RingBall::motorSpeed(const std::string& direction) { return direction == "right" ? -MOTOR_SPEED : MOTOR_SPEED; }

std::unique_ptr<RingBall> RingBall::read(KSWorld& world, const pugi::xml_node& element) {
    using V = StageValue;
    const double radius = V::number(element, "radius"), child = V::number(element, "childradius");
    // Negated so that NaN is refused too; the child radius is a divisor when the pin is scaled.
    if (!(radius > 0 && child > 0)) {
        V::warn(element, "a ring of balls needs a positive radius and childradius; skipped");
        return nullptr;
    }
    auto ring = std::make_unique<RingBall>();
    ring->make(world, V::number(element, "x"), V::number(element, "y"), V::text(element, "direction"), radius,
               child, V::degrees(element, "rotate"));
    return ring;
}

// The registered step captures this object, so it must be gone before the object is.
RingBall::~RingBall() { CallBack::removeCallBack(this); }

void RingBall::make(KSWorld& world, double x, double y, const std::string& direction, double radius,
                    double childradius, double rotate) {
    auto ring = std::make_shared<eng::Shape>();
    ring->graphics().lineStyle(static_cast<float>(RING_THICKNESS), RING_COLOR);
    ring->graphics().drawCircle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(radius));
    ring->touchable = false;
    // Added before the balls, so the circle is drawn beneath them.
    sprite->addChild(ring);

    hub.setSize(radius);
    // The hub collides with nothing and serves just to carry the motor and the ball joints.
    hub.setBits(Bit::Category_NONE, Bit::Category_NONE);
    hub.setDefPosition(x, y);
    hub.setDefRotate(rotate);
    hub.build(world);
    KSJoint joints;
    if (hub.body)
        motor = KSJoint::setMotor(joints.setRotateJoint(world, "motor", hub.body), motorSpeed(direction), MOTOR_TORQUE);

    eng::TexturePtr ballTexture = Asset::getTexture(texture);
    // Makes the picture as wide as the body: a 64 pixel texture and a child radius of 16 give 0.5.
    // Without a usable texture the scale is 1.
    const double ballScale = ballTexture && ballTexture->width() > 0 ? childradius / (ballTexture->width() / 2) : 1;
    for (unsigned k = 0; k < BALL_COUNT; ++k) {
        // Quarter turns with y downwards: at radius 100, ball 1 lies at (x, y + 100), below the
        // centre.
        const double a = KSManager::getRadianFromRotate(90.0 * k);
        const double bx = x + radius * std::cos(a), by = y + radius * std::sin(a);
        KSBall& b = ball[k];
        b.setSize(childradius);
        b.setBits(1, Bit::MASK_RING_BALL);
        b.setDefPosition(bx, by);
        // The build stands first in the test, so a ball gets its body even if the hub has none; it
        // is then left unjoined. Limits of 0 and 0 stop the ball from turning against the hub, so
        // it is carried round rigidly.
        if (b.build(world, std::make_shared<UserData>(ID::RINGBALL)) && hub.body)
            joints.setRotateJointLimitAngle(world, "ball" + std::to_string(k), 0, 0, b.body, hub.body);

        ballImage[k] = centredImage(texture, ballScale);
        ballPin[k] = centredImage("pin3", 16 / childradius);
        for (const auto& picture : {ballImage[k], ballPin[k]}) {
            picture->x = static_cast<float>(bx);
            picture->y = static_cast<float>(by);
            sprite->addChild(picture);
        }
    }
    // Registered last, when all the pictures that the step uses exist.
    CallBack::addCallBack(this, [this] { process(); });
}

void RingBall::process() {
    for (unsigned k = 0; k < BALL_COUNT; ++k) {
        // A ball without a body keeps its picture where building put it.
        if (!ball[k].body) continue;
        const b2Vec2 p = ball[k].getPosition();
        ballImage[k]->setPosition(p.x, p.y);
        ballPin[k]->setPosition(p.x, p.y);
    }
}
