#pragma once
// A boundary or terrain slab: a static, heavy box without bounce, tagged as a
// wall (ID::WALL), built at once.

#include <cstdint>
#include <memory>

#include "physics/KSWall.h"

class UserData;

class Wall : public KSWall {
public:
    // Centre (x, y) and half extents in pixels.
    Wall(KSWorld& world, double x, double y, double halfWidth, double halfHeight, double friction = 0.8,
         std::uint16_t category = 1, std::uint16_t mask = 0xFFFF);

    // Builds again with these values (the constructor's work).
    b2Body* makeWall(KSWorld& world, double x, double y, double halfWidth, double halfHeight, double friction,
                     std::uint16_t category, std::uint16_t mask);

    std::shared_ptr<UserData> tag;
};
