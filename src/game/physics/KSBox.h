#pragma once
// Builder of a box body centred on its origin. `width` and `height` are HALF
// extents in pixels: a box whose size is never set is 20 x 20 px.

#include "physics/KSObjectBase.h"

class KSBox : public KSObjectBase {
public:
    double width = 10;   // half width, pixels
    double height = 10;  // half height, pixels
    b2PolygonShape shape;

    void setSize(double halfWidth, double halfHeight);

    // One call: a static or dynamic box centred at (x, y) with half extents
    // (halfWidth, halfHeight), pixels, and the given bits; gives the body.
    static b2Body* makeBox(KSWorld& world, bool isStatic, double x, double y, double halfWidth,
                           double halfHeight, std::uint16_t category = 1, std::uint16_t mask = 0xFFFF);

protected:
    const b2Shape* makeShape() override;
};
