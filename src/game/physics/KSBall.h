#pragma once
// Builder of a circle body centred on its origin. The radius is given in
// pixels and kept in metres; it must be set before build.

#include <optional>

#include "physics/KSObjectBase.h"

class KSBall : public KSObjectBase {
public:
    std::optional<double> radius;  // metres; none until setSize
    b2CircleShape shape;

    void setSize(double radiusPixels);

    // One call: a static or dynamic ball centred at (x, y) with the radius,
    // pixels, and the given bits; gives the body.
    static b2Body* makeBall(KSWorld& world, bool isStatic, double x, double y, double radiusPixels,
                            std::uint16_t category = 1, std::uint16_t mask = 0xFFFF);

protected:
    const b2Shape* makeShape() override;
};
