#include "util/KMouse.h"

#include "physics/KSWorld.h"

void KMouse::init(KSWorld& w) { world = &w; }

void KMouse::addPickBody(const std::string& key, b2Body* body) { jointBody[key] = body; }

void KMouse::reset() {
    jointBody.clear();
    if (joint && world) world->destroyJoint(joint);
    joint.reset();
}

bool KMouse::onMouseDown(double, double) { return false; }

bool KMouse::onMouseLoop(double, double) { return false; }

bool KMouse::onMouseUp(double, double) { return false; }
