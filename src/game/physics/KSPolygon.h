#pragma once
// Builder of a convex polygon body. Vertices are relative to the body's
// origin, which is the stage origin (0, 0) unless a position is given, so
// by default they are stage coordinates. Box2D takes 3 to 8 vertices and
// winds them itself (it builds their convex hull).

#include <vector>

#include "physics/KSObjectBase.h"

class KSPolygon : public KSObjectBase {
public:
    std::vector<b2Vec2> vertex;  // metres, in order
    b2PolygonShape shape;

    // Appends one vertex given in pixels.
    void addVertex(double x, double y);
    // Appends the given vertices in order, in pixels when inPixels is true
    // (else metres). The caller's vectors are left as they are.
    void setVertexArray(const std::vector<b2Vec2>& vertices, bool inPixels = true);
    void resetVertex() { vertex.clear(); }

protected:
    const b2Shape* makeShape() override;
};
