#pragma once
// Builder of a static wall box: heavy (density 200), without bounce.

#include <cstdint>

#include "physics/KSBox.h"

class KSWall : public KSBox {
public:
    // A static box centred at (centreX, centreY) with half extents
    // (halfWidth, halfHeight), pixels, untagged; gives the body (null when refused).
    static b2Body* makeWall(KSWorld& world, double centreX, double centreY, double halfWidth, double halfHeight,
                            double friction = 0.8, std::uint16_t category = 1, std::uint16_t mask = 0xFFFF);

protected:
    // The steps of makeWall on this builder (derived walls add their tag after it).
    b2Body* buildWall(KSWorld& world, double centreX, double centreY, double halfWidth, double halfHeight,
                      double friction, std::uint16_t category, std::uint16_t mask);
};
