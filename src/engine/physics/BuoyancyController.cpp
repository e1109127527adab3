#include "engine/physics/BuoyancyController.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

float circleSubmergedArea(const b2CircleShape& circle, const b2Vec2& normal, float offset,
                          const b2Transform& xf, b2Vec2& centroid) {
    const b2Vec2 p = b2Mul(xf, circle.m_p);
    const float r = circle.m_radius;
    const float l = offset - b2Dot(normal, p);  // depth of the centre below the surface
    if (r <= 0.0f || l <= -r) return 0.0f;
    if (l >= r) {
        centroid = p;
        return std::numbers::pi_v<float> * r * r;
    }
    const float h2 = r * r - l * l;  // squared half chord at the surface
    const float area = r * r * (std::asin(l / r) + std::numbers::pi_v<float> / 2) + l * std::sqrt(h2);
    if (area <= 0.0f) return 0.0f;
    // The dry cap's centroid lies 2/3 h^3 / A_dry out along the normal, so the
    // wet part's lies 2/3 h^3 / A_wet the other way (also when the centre is dry).
    const float along = -2.0f / 3.0f * std::pow(h2, 1.5f) / area;
    centroid = p + along * normal;
    return area;
}

float polygonSubmergedArea(const b2PolygonShape& poly, const b2Vec2& normal, float offset,
                           const b2Transform& xf, b2Vec2& centroid) {
    const int n = poly.m_count;
    if (n < 3) return 0.0f;
    b2Vec2 world[b2_maxPolygonVertices];
    float depth[b2_maxPolygonVertices];
    bool anyDry = false, anyWet = false;
    for (int i = 0; i < n; ++i) {
        world[i] = b2Mul(xf, poly.m_vertices[i]);
        depth[i] = b2Dot(normal, world[i]) - offset;  // above the surface when > 0
        (depth[i] < 0.0f ? anyWet : anyDry) = true;
    }
    if (!anyWet) return 0.0f;

    // Clip the polygon to the fluid's half-plane (one Sutherland-Hodgman pass).
    b2Vec2 wet[2 * b2_maxPolygonVertices];
    int m = 0;
    if (!anyDry) {
        for (int i = 0; i < n; ++i) wet[m++] = world[i];
    } else {
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const bool inI = depth[i] < 0.0f, inJ = depth[j] < 0.0f;
            if (inI) wet[m++] = world[i];
            if (inI != inJ) {
                const float t = depth[i] / (depth[i] - depth[j]);
                wet[m++] = world[i] + t * (world[j] - world[i]);
            }
        }
    }
    if (m < 3) return 0.0f;

    // Area and centroid by a fan about the first wet point (keeps floats small).
    const b2Vec2 ref = wet[0];
    float area = 0.0f;
    b2Vec2 c(0.0f, 0.0f);
    for (int i = 1; i + 1 < m; ++i) {
        const b2Vec2 e1 = wet[i] - ref, e2 = wet[i + 1] - ref;
        const float a = 0.5f * b2Cross(e1, e2);
        area += a;
        c += (a / 3.0f) * (e1 + e2);
    }
    // Box2D's polygons run counter-clockwise in its own frame, so the area is
    // positive; take the magnitude all the same for a mirrored transform.
    if (std::fabs(area) <= b2_epsilon) return 0.0f;
    centroid = ref + (1.0f / area) * c;
    return std::fabs(area);
}

}  // namespace

float BuoyancyController::submergedArea(const b2Shape& shape, const b2Vec2& normal, float offset,
                                        const b2Transform& xf, b2Vec2& centroid) {
    switch (shape.GetType()) {
    case b2Shape::e_circle:
        return circleSubmergedArea(static_cast<const b2CircleShape&>(shape), normal, offset, xf, centroid);
    case b2Shape::e_polygon:
        return polygonSubmergedArea(static_cast<const b2PolygonShape&>(shape), normal, offset, xf, centroid);
    default:
        return 0.0f;  // edges and chains hold no fluid
    }
}

void BuoyancyController::step(const b2World& world, float) {
    const b2Vec2 g = useWorldGravity ? world.GetGravity() : gravity;
    for (b2Body* body : bodies_) {
        // Buoyancy depends on position only, so a sleeping body is left alone.
        if (!body->IsAwake() || body->GetType() != b2_dynamicBody) continue;
        float area = 0.0f, mass = 0.0f;
        b2Vec2 areaCentroid(0.0f, 0.0f), massCentroid(0.0f, 0.0f);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2Vec2 c;
            const float a = submergedArea(*f->GetShape(), normal, offset, body->GetTransform(), c);
            if (a <= 0.0f) continue;
            const float d = useDensity ? f->GetDensity() : 1.0f;
            area += a;
            areaCentroid += a * c;
            mass += a * d;
            massCentroid += (a * d) * c;
        }
        if (area <= b2_epsilon) continue;
        areaCentroid *= 1.0f / area;
        massCentroid = mass > 0.0f ? (1.0f / mass) * massCentroid : areaCentroid;

        // Lift: the weight of the displaced fluid, against gravity.
        body->ApplyForce((-density * area) * g, massCentroid, true);

        // Linear drag against the motion relative to the fluid.
        const b2Vec2 rel = body->GetLinearVelocityFromWorldPoint(areaCentroid) - velocity;
        body->ApplyForce((-linearDrag * area) * rel, areaCentroid, true);

        // Angular drag, scaled by the radius of gyration about the centre of mass.
        const float m = body->GetMass();
        if (m > 0.0f) {
            const b2Vec2 lc = body->GetLocalCenter();
            const float centralInertia = body->GetInertia() - m * b2Dot(lc, lc);
            body->ApplyTorque(-centralInertia / m * area * body->GetAngularVelocity() * angularDrag, true);
        }
    }
}

}  // namespace eng
