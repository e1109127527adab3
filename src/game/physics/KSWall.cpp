/*
 * Sets up a box builder as a static body, builds it in the given world and then places it; the
 * static entry point uses a temporary builder.
 */
#include "physics/KSWall.h"

b2Body* KSWall::makeWall(KSWorld& world, double centreX, double centreY, double halfWidth, double halfHeight,
                         double friction, std::uint16_t category, std::uint16_t mask) {
    KSWall wall;
    return wall.buildWall(world, centreX, centreY, halfWidth, halfHeight, friction, category, mask);
}

b2Body* KSWall::buildWall(KSWorld& world, double centreX, double centreY, double halfWidth, double halfHeight,
                          double friction, std::uint16_t category, std::uint16_t mask) {
    setSize(halfWidth, halfHeight);
    setBodyType(b2_staticBody);
    setBits(category, mask);
    setFriction(friction);
    setDensity(200);
    setRestitution(0);
    // A refused build leaves before the placing, so the caller gets null.
    if (!build(world)) return nullptr;
    setPosition(centreX, centreY);
    return body;
}
