/*
 * Builds a box body through the base class and then gives it a wall tag, which the object also
 * keeps in its tag member. The constructor drops the returned body, so after a failed build the
 * sign of it is a null tag.
 */
#include "object/Wall.h"

#include "gimmick/ID.h"
#include "gimmick/UserData.h"

Wall::Wall(KSWorld& world, double x, double y, double halfWidth, double halfHeight, double friction,
           std::uint16_t category, std::uint16_t mask) {
    makeWall(world, x, y, halfWidth, halfHeight, friction, category, mask);
}

b2Body* Wall::makeWall(KSWorld& world, double x, double y, double halfWidth, double halfHeight, double friction,
                       std::uint16_t category, std::uint16_t mask) {
    b2Body* b = buildWall(world, x, y, halfWidth, halfHeight, friction, category, mask);
    if (b) {
        tag = std::make_shared<UserData>(ID::WALL);
        setUserData(tag);
    }
    return b;
}
