/*
 * Turns presses, moves and releases into one mouse joint that pulls a registered body. init must
 * come first, since registering and grabbing need a world; then a press creates the joint, moves
 * shift its target and a release destroys it. The dragging flag is kept apart from the joint
 * handle, because the handle can turn null in mid-drag while the release must still be answered.
 */
#include "util/KMouse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/SoundManager.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"

namespace {

// A disabled body is never hit. Edge and chain shapes have no inside, so Box2D finds no point in
// them.
bool hits(const b2Body* body, const b2Vec2& point) {
    if (!body->IsEnabled()) return false;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(point)) return true;
    return false;
}

}  // namespace

void KMouse::init(KSWorld& w) {
    // The old joint has to go through the world that owns it, so this comes before the switch.
    // Registered bodies stay until reset().
    if (world && joint) world->destroyJoint(joint);  // a handle of a world gone reads null
    world = &w;
    joint.reset();
    dragging = false;
}

void KMouse::addPickBody(const std::string& key, b2Body* body) {
    KSBodyRef ref = world ? world->refOf(body) : KSBodyRef();
    if (!ref) {
        std::fprintf(stderr, "velmo: pick body \"%s\" refused: %s\n", key.c_str(),
                     world ? "not a body of the drag world" : "the drag service has no world");
        return;
    }
    auto same = std::find_if(jointBody.begin(), jointBody.end(), [&](const auto& e) { return e.first == key; });
    // A replaced body keeps its key's place in the list, and with it its turn when bodies overlap,
    // as the first hit wins.
    if (same != jointBody.end())
        same->second = ref;
    else
        jointBody.emplace_back(key, ref);
}

void KMouse::reset() {
    jointBody.clear();
    if (joint && world) world->destroyJoint(joint);
    joint.reset();
    dragging = false;
}

bool KMouse::onMouseDown(double x, double y) {
    if (dragging || !world || !std::isfinite(x) || !std::isfinite(y)) return false;
    const b2Vec2 point = KSManager::getScaleVec(x, y);
    b2Body* grabbed = nullptr;
    for (const auto& [key, ref] : jointBody) {
        if (b2Body* b = ref.get(); b && hits(b, point)) {
            grabbed = b;
            break;
        }
    }
    if (!grabbed) return false;
    joint = KSJoint::setMouseJoint(*world, grabbed, point, maxForce);
    if (!joint) return false;
    // Set only once the joint exists, so a failed grab leaves the service idle and the next
    // release silent.
    dragging = true;
    pickPoint = joint->GetAnchorB();
    SoundManager::play("mouse");
    return true;
}

bool KMouse::onMouseLoop(double x, double y) {
    b2MouseJoint* j = getJoint();
    if (!j || !std::isfinite(x) || !std::isfinite(y)) return false;
    j->SetTarget(KSManager::getScaleVec(x, y));
    // The new target acts only in a later physics step, so this is where the grabbed point is now,
    // not the touch point.
    pickPoint = j->GetAnchorB();
    return true;
}

bool KMouse::onMouseUp(double, double) {
    if (!dragging) return false;
    if (joint && world) world->destroyJoint(joint);
    joint.reset();
    dragging = false;
    SoundManager::play("mouse");
    return true;
}

b2MouseJoint* KMouse::getJoint() { return dragging ? KSJoint::mouse(joint.get()) : nullptr; }

b2Body* KMouse::pickBody(const std::string& key) {
    for (const auto& [k, ref] : jointBody)
        if (k == key) return ref.get();
    return nullptr;
}

std::vector<std::string> KMouse::pickKeys() {
    std::vector<std::string> keys;
    for (const auto& [k, ref] : jointBody) keys.push_back(k);
    return keys;
}
