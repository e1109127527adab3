/*
 * Supplies the circle shape for the body builder in the base class: setSize converts the radius to
 * metres, and makeShape checks it and fills the shape, or gives null when it can't be used.
 */
#include "physics/KSBall.h"

#include <cmath>

#include "physics/KSManager.h"

void KSBall::setSize(double radiusPixels) { radius = radiusPixels / KSManager::SCALE; }

b2Body* KSBall::makeBall(KSWorld& world, bool isStatic, double x, double y, double radiusPixels,
                         std::uint16_t category, std::uint16_t mask) {
    // Box2D clones a shape into its fixture, so this builder can go out of scope while the body
    // lives on.
    KSBall ball;
    ball.setBits(category, mask);
    ball.setBodyType(isStatic ? b2_staticBody : b2_dynamicBody);
    ball.setDefPosition(x, y);
    ball.setSize(radiusPixels);
    return ball.build(world);
}

const b2Shape* KSBall::makeShape() {
    // A radius of 0 is a point that Box2D takes (a mushroom read without a radius).
    if (!radius || !(*radius >= 0) || !std::isfinite(*radius)) {
        KSManager::refuse("KSBall: no radius set, or a negative one");
        return nullptr;
    }
    shape.m_p.SetZero();
    shape.m_radius = static_cast<float>(*radius);
    return &shape;
}
