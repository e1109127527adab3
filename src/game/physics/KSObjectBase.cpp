/*
 * Collects a body's settings in two definitions, turns them into a live body once, and then passes
 * changes on to that body. Getters read the live body if there is one and the definition
 * otherwise. Moving, turning, enabling or retyping a body goes through changeableBody, which
 * refuses while the world is busy. Numbers for position, angle and velocity are tested for NaN and
 * infinity first, since these would spread through Box2D's simulation.
 */
#include "physics/KSObjectBase.h"

#include <cmath>
#include <string>

#include "gimmick/UserData.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "physics/data/FixData.h"

namespace {

void applyMaterial(b2FixtureDef& def, const FixData& data) {
    def.density = static_cast<float>(data.density);
    def.friction = static_cast<float>(data.friction);
    def.restitution = static_cast<float>(data.restitution);
}

void refuseOn(const char* operation, const char* why) {
    KSManager::refuse((std::string(operation) + ": " + why).c_str());
}

}  // namespace

KSObjectBase::KSObjectBase() {
    bodyDef.type = b2_dynamicBody;
    // Box2D's own default density is 0, so the game's material is put in from the start.
    applyMaterial(fixDef, FixData());
}

void KSObjectBase::setFixData(const FixData& data) {
    fixDef = b2FixtureDef();
    applyMaterial(fixDef, data);
}

void KSObjectBase::setFix() { applyMaterial(fixDef, FixData()); }

void KSObjectBase::setBits(std::uint16_t category, std::uint16_t mask) {
    fixDef.filter.categoryBits = category;
    fixDef.filter.maskBits = mask;
}

void KSObjectBase::setBodyType(int type) {
    if (type < b2_staticBody || type > b2_dynamicBody) return refuseOn("setBodyType", "no such body type");
    bodyDef.type = static_cast<b2BodyType>(type);
    // Before build, changing the definition is enough; returning here keeps changeableBody from
    // logging a missing body as a refusal.
    if (!body) return;
    if (b2Body* b = changeableBody("setBodyType")) world_->setBodyType(b, bodyDef.type);
}

void KSObjectBase::setDefPosition(double x, double y) { bodyDef.position = KSManager::getScaleVec(x, y); }

void KSObjectBase::setDefRotate(double degrees) {
    bodyDef.angle = static_cast<float>(KSManager::getRadianFromRotate(degrees));
}

void KSObjectBase::allowSleep(bool flag) {
    bodyDef.allowSleep = flag;
    if (body) body->SetSleepingAllowed(flag);
}

void KSObjectBase::setBullet(bool flag) {
    bodyDef.bullet = flag;
    if (body) body->SetBullet(flag);
}

b2Body* KSObjectBase::build(KSWorld& world, std::shared_ptr<UserData> tag) {
    // world_ is set once and stays set after the body is destroyed, so a builder makes one body in
    // its life. A build that fails earlier leaves it null and may be tried again.
    if (world_) {
        refuseOn("build", "this builder has built its body already");
        return nullptr;
    }
    // Box2D cannot create bodies while its world is locked in a step.
    if (world.isBusy()) {
        refuseOn("build", "inside a step, destroy or clear");
        return nullptr;
    }
    // The shape is made before the body, so a bad size or bad vertices leave no empty body in the
    // world.
    const b2Shape* shape = makeShape();
    if (!shape) return nullptr;
    KSBodyRef made = world.createBody(bodyDef);
    if (!made) return nullptr;
    world_ = &world;
    body = made;
    fixDef.shape = shape;
    body->CreateFixture(&fixDef);
    fixDef.shape = nullptr;  // Box2D keeps its own copy; a copied builder must not point here
    if (tag) world.setUserData(body, std::move(tag));
    return body;
}

// build sets world_ and body together, so a live body from build means world_ can be used without
// a test of its own.
b2Body* KSObjectBase::changeableBody(const char* operation) const {
    b2Body* b = body.get();
    if (!b) {
        refuseOn(operation, "no body (not built, or destroyed)");
        return nullptr;
    }
    if (world_->isBusy()) {
        refuseOn(operation, "inside a step, destroy or clear");
        return nullptr;
    }
    return b;
}

void KSObjectBase::setPosition(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return refuseOn("setPosition", "not a number");
    if (b2Body* b = changeableBody("setPosition")) b->SetTransform(KSManager::getScaleVec(x, y), b->GetAngle());
}

b2Vec2 KSObjectBase::getPosition() const {
    const b2Vec2 m = getPositionM();
    return b2Vec2(static_cast<float>(m.x * KSManager::SCALE), static_cast<float>(m.y * KSManager::SCALE));
}

void KSObjectBase::setPositionM(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return refuseOn("setPositionM", "not a number");
    if (b2Body* b = changeableBody("setPositionM"))
        b->SetTransform(b2Vec2(static_cast<float>(x), static_cast<float>(y)), b->GetAngle());
}

// Once the body is destroyed this gives the definition's position again, not the last place the
// body reached.
b2Vec2 KSObjectBase::getPositionM() const { return body ? body->GetPosition() : bodyDef.position; }

void KSObjectBase::setRotate(double degrees) { setAngle(KSManager::getRadianFromRotate(degrees)); }

// The angle is not wrapped: a body that has turned twice clockwise from zero reads 720.
double KSObjectBase::getRotate() const { return KSManager::getRotateFromRadian(getAngle()); }

void KSObjectBase::setAngle(double radians) {
    if (!std::isfinite(radians)) return refuseOn("setAngle", "not a number");
    // The body turns about its origin, which stays put, so an off-centre centre of mass moves.
    if (b2Body* b = changeableBody("setAngle")) b->SetTransform(b->GetPosition(), static_cast<float>(radians));
}

double KSObjectBase::getAngle() const { return body ? body->GetAngle() : bodyDef.angle; }

void KSObjectBase::setActive(bool flag) {
    if (b2Body* b = changeableBody("setActive")) world_->setEnabled(b, flag);
}

void KSObjectBase::setUserData(std::shared_ptr<UserData> tag) {
    if (!body) return refuseOn("setUserData", "no body (not built, or destroyed)");
    world_->setUserData(body, std::move(tag));
}

UserData* KSObjectBase::getUserData() const { return UserData::of(body); }

void KSObjectBase::setLinearVelocity(double vx, double vy) {
    if (!std::isfinite(vx) || !std::isfinite(vy)) return refuseOn("setLinearVelocity", "not a number");
    // The body is read directly, without changeableBody, because Box2D accepts a new velocity in
    // the middle of a step; a contact callback may therefore call this.
    b2Body* b = body.get();
    if (!b) return refuseOn("setLinearVelocity", "no body (not built, or destroyed)");
    // Box2D wakes the body only for a velocity other than zero.
    b->SetLinearVelocity(b2Vec2(static_cast<float>(vx), static_cast<float>(vy)));
    b->SetAwake(true);
}

// The world must be the one given to build. A second call finds the handle null and does nothing.
void KSObjectBase::destroy(KSWorld& world) {
    if (b2Body* b = body.get()) world.destroyBody(b);
}
