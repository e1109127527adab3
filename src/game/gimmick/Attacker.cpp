/*
 * Drives a floating ball that is launched in a straight line at a point handed to setTargetPos().
 * make() builds the ball, a static sensor and the picture, then registers process() with CallBack.
 * Each process() call counts down the rest, launches once per target, checks for arrival and moves
 * the picture to the ball. setTargetPos() and setWait() switch between flight and rest by setting
 * hasTarget, hasShot, wait and waitCount together.
 */
#include "gimmick/Attacker.h"

#include <cmath>

#include "app/Asset.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

Attacker::~Attacker() { CallBack::removeCallBack(this); }

std::unique_ptr<Attacker> Attacker::read(KSWorld& world, const pugi::xml_node&) {
    auto attacker = std::make_unique<Attacker>();
    attacker->make(world, 200, 200, 10);
    // Without a body make() has returned before registering the callback, so the object can simply
    // be dropped.
    if (!attacker->body.body) return nullptr;
    return attacker;
}

void Attacker::make(KSWorld& world, double x, double y, double radius) {
    auto tag = std::make_shared<UserData>(ID::ATTACKER);
    tag->set("target", false);
    body.setFix();
    body.setSize(radius);
    body.setBullet(true);
    body.bodyDef.linearDamping = 0;
    body.setBodyType(2);
    body.setDefPosition(x, y);
    b2Body* ball = body.build(world, tag);
    if (!ball) return;
    // A dynamic body that does not fall: it meets terrain and sensors, and
    // keeps its launch speed.
    ball->SetGravityScale(0);
    // A ball resting at zero velocity would otherwise be put to sleep by Box2D.
    ball->SetSleepingAllowed(false);

    home = eng::Point(static_cast<float>(x), static_cast<float>(y + 40));
    auto sensorTag = std::make_shared<UserData>(ID::ATTACKER_SENSOR);
    sensorTag->set("enable", false);
    sensor.setFix();
    sensor.setSize(sensorSize);
    sensor.fixDef.isSensor = true;
    sensor.setBodyType(0);
    sensor.setDefPosition(home.x, home.y);
    sensor.build(world, sensorTag);

    auto image = std::make_shared<eng::Image>(Asset::getTexture("Attacker_sleep"));
    image->pivotX = image->localWidth() / 2;
    image->pivotY = image->localHeight() / 2;
    image->touchable = false;
    sprite->addChild(image);
    sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
    sprite->touchable = false;
    setWait();
    CallBack::addCallBack(this, [this] { process(); });
}

eng::Point Attacker::getPosition() const {
    const b2Vec2 p = body.getPosition();
    return eng::Point(p.x, p.y);
}

void Attacker::setWait() {
    waitCount = waitTime;
    hasTarget = false;
    wait = true;
    hasShot = false;
    // With neither gravity nor damping nothing else would stop a ball in free flight.
    if (body.body) body.body->SetLinearVelocity(b2Vec2(0, 0));
}

void Attacker::setTargetPos(eng::Point target) {
    targetPos = target;
    hasTarget = true;
    hasShot = false;
    waitCount = 0;
    wait = false;
}

void Attacker::process() {
    b2Body* ball = body.body;
    if (!ball) return;
    // A rest set to 30 ends in the 30th call after setWait().
    if (waitCount > 0 && --waitCount == 0) wait = false;
    const eng::Point p = getPosition();
    const double dx = targetPos.x - p.x, dy = targetPos.y - p.y;
    const double d = std::hypot(dx, dy);
    if (hasTarget) {
        // Flown past the target, or stopped by something on the way.
        const b2Vec2 v = ball->GetLinearVelocity();
        // The dot product is positive while the ball still nears the target: 100 pixels ahead at
        // speed 4 gives 400, 10 pixels behind gives -40, and a stopped ball gives 0. It counts
        // only after the launch, as a ball at rest would pass the test too.
        const bool past = hasShot && dx * v.x + dy * v.y <= 0;
        if (!hasShot) {
            // No launch along a zero vector: a target on the ball is reached.
            if (d > 1e-6) {
                // Scales the offset to length SPEED: (60, 80) has d = 100 and k = 0.04, giving the
                // velocity (2.4, 3.2).
                const double k = SPEED / d;
                ball->SetLinearVelocity(b2Vec2(static_cast<float>(dx * k), static_cast<float>(dy * k)));
            }
            hasShot = true;
        }
        if (d < ARRIVE_LEN || past) setWait();
    }
    sprite->setPosition(p.x, p.y);
}
