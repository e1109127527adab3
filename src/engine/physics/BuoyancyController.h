#pragma once
// Buoyancy with drag: a fluid below a flat surface. Every attached awake body
// is pushed up by the weight of the fluid it displaces, at the centroid of its
// submerged part, and slowed by linear and angular drag in proportion to its
// submerged area. Circles and polygons displace fluid; other shapes do not.
//
// The fluid lies where dot(normal, p) < offset (world metres): with y down and
// normal (0, -1), offset -4.1 puts the surface at y = 4.1 m and the fluid below.

#include "engine/physics/BodyController.h"

namespace eng {

class BuoyancyController : public BodyController {
public:
    b2Vec2 normal{0.0f, -1.0f};  // unit vector out of the fluid
    float offset = 0.0f;         // metres along normal
    float density = 0.0f;        // kg/m^2 of the fluid
    b2Vec2 velocity{0.0f, 0.0f}; // m/s: the fluid's own flow
    float linearDrag = 2.0f;
    float angularDrag = 1.0f;
    // Weigh the centroid by each fixture's density (else every fixture counts 1).
    bool useDensity = false;
    // Take gravity from the world at every step (else `gravity`).
    bool useWorldGravity = true;
    b2Vec2 gravity{0.0f, 0.0f};  // m/s^2

    void step(const b2World& world, float dt) override;

    // Area (m^2) of `shape`, placed by `xf`, that lies in the fluid; `centroid`
    // receives the world centroid of that part when the area is above zero.
    static float submergedArea(const b2Shape& shape, const b2Vec2& normal, float offset,
                               const b2Transform& xf, b2Vec2& centroid);
};

}  // namespace eng
