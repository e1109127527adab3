/*
 * Builds and drives the frog's copy for shot forecasts. init() gets the two bodies from
 * FrogBase::buildFlightBodies, so a change to the flight bodies there reaches the forecast as
 * well. While there is no main body, the motion calls do nothing.
 */
#include "chara/FakeFrog.h"

#include "app/Manager.h"
#include "chara/FrogBase.h"
#include "physics/KSWorld.h"

FakeFrog::FakeFrog() {
    for (KSBox* b : {&body, &bottomBody}) {
        b->setDensity(FrogBase::Density);
        b->setFriction(FrogBase::Friction);
        b->setRestitution(FrogBase::Restitution);
    }
}

void FakeFrog::init(KSWorld& world, double x, double y, double angle) {
    bottomJoint = FrogBase::buildFlightBodies(world, body, bottomBody, x, y, angle, nullptr);
}

// Both velocities are cleared first because an impulse adds to the present motion; this way each
// forecast shot starts from rest, however the copy moved before.
void FakeFrog::setBulletStone(double vx, double vy) {
    SetLinearVelocity(eng::Point(0, 0));
    SetAngularVelocity(0);
    ApplyImpulse(eng::Point(static_cast<float>(vx * Manager::impulseVal), static_cast<float>(vy * Manager::impulseVal)));
}

void FakeFrog::SetLinearVelocity(const eng::Point& v) {
    if (b2Body* b = body.body) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void FakeFrog::SetAngularVelocity(double w) {
    if (b2Body* b = body.body) b->SetAngularVelocity(static_cast<float>(w));
}

void FakeFrog::ApplyForce(const eng::Point& force) {
    if (b2Body* b = body.body) b->ApplyForce(b2Vec2(force.x, force.y), b->GetWorldCenter(), true);
}

void FakeFrog::ApplyImpulse(const eng::Point& impulse) {
    if (b2Body* b = body.body) b->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), b->GetWorldCenter(), true);
}

void FakeFrog::destroy(KSWorld& world) {
    bottomJoint.reset();  // it goes with the bodies
    bottomBody.destroy(world);
    body.destroy(world);
}
