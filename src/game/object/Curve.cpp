/*
 * Cuts the area between a quadratic Bezier curve and a level bottom line into convex-sized strips
 * of terrain. setData samples the curve and replaces the stored pieces; drawCurve and makeWorld
 * both read that same list, so the picture and the bodies agree, and setData must come before
 * either.
 */
#include "object/Curve.h"

#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "scene/TerrainPaint.h"

void Curve::setData(double startX, double startY, double endX, double endY, double anchorX, double anchorY,
                    double bottomY) {
    pieces_.clear();
    // The anchor pulls the curve without lying on it: from (0,100) to (80,100) with the anchor at
    // (40,20), t = 0.5 gives (40,60).
    auto at = [&](double t) {
        const double u = 1 - t;
        return eng::Point(static_cast<float>(u * u * startX + 2 * t * u * anchorX + t * t * endX),
                          static_cast<float>(u * u * startY + 2 * t * u * anchorY + t * t * endY));
    };
    const bool topFirst = (startX <= endX && startY >= endY && bottomY > endY) ||
                          (startX < endX && startY < endY && bottomY > endY);
    const float bottom = static_cast<float>(bottomY);
    for (int i = 0; i < splitCount; ++i) {
        const eng::Point p0 = at(static_cast<double>(i) / splitCount);
        const eng::Point p1 = at(static_cast<double>(i + 1) / splitCount);
        const eng::Point q0(p0.x, bottom), q1(p1.x, bottom);
        // Both orders list the same four corners, but in opposite directions round the piece.
        TerrainPiece piece =
            topFirst ? TerrainPiece::polygon({p0, p1, q1, q0}) : TerrainPiece::polygon({p0, q0, q1, p1});
        // A piece with a fault is left out, so there may be fewer than splitCount.
        if (terrain::fault(piece).empty()) pieces_.push_back(std::move(piece));
    }
}

void Curve::drawCurve(eng::Graphics& shape, const eng::TexturePtr& pattern) const { terrain::paint(shape, pieces_, pattern); }

std::vector<b2Body*> Curve::makeWorld(KSWorld& world) {
    return terrain::build(world, pieces_, std::make_shared<UserData>(ID::WALL));
}
