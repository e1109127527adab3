/*
 * Converts between game units and Box2D units, with every pixel length going through getScaleVec,
 * and counts and logs refusals without stopping the program.
 */
#include "physics/KSManager.h"

#include <cstdio>
#include <numbers>

// The offset follows the world axes and does not turn with the body: (50, 0) on a body at (2, 1)
// gives (2.5, 1).
b2Vec2 KSManager::getVec(const b2Body* body, double dx, double dy) {
    return body->GetPosition() + getScaleVec(dx, dy);
}

b2Vec2 KSManager::getVec2(const b2Body* body, const b2Vec2& offset) {
    return getVec(body, offset.x, offset.y);
}

b2Vec2 KSManager::getScaleVec(double x, double y) {
    return b2Vec2(static_cast<float>(x / SCALE), static_cast<float>(y / SCALE));
}

double KSManager::getRotateFromRadian(double radians) { return radians * 180 / std::numbers::pi; }

double KSManager::getRadianFromRotate(double degrees) { return degrees * std::numbers::pi / 180; }

void KSManager::refuse(const char* what) {
    ++refusals;
    std::fprintf(stderr, "physics: refused: %s\n", what);
}
