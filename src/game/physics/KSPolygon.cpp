#include "physics/KSPolygon.h"

#include <algorithm>
#include <cmath>

#include "physics/KSManager.h"

namespace {

struct P {
    double x, y;
};

double cross(const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Area of the convex hull of the points (monotone chain), in square metres.
double hullArea(std::vector<P> pts) {
    std::sort(pts.begin(), pts.end(), [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<P> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    if (k < 4) return 0;  // fewer than three corners (the first one repeats at the end)
    double twice = 0;
    for (size_t i = 0; i + 1 < k; ++i) twice += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
    return std::fabs(twice) / 2;
}

}  // namespace

void KSPolygon::addVertex(double x, double y) { vertex.push_back(KSManager::getScaleVec(x, y)); }

void KSPolygon::setVertexArray(const std::vector<b2Vec2>& vertices, bool inPixels) {
    for (const b2Vec2& v : vertices) vertex.push_back(inPixels ? KSManager::getScaleVec(v.x, v.y) : v);
}

const b2Shape* KSPolygon::makeShape() {
    if (vertex.size() > b2_maxPolygonVertices) {
        KSManager::refuse("KSPolygon: more than 8 vertices");
        return nullptr;
    }
    // Box2D welds points closer than half its linear slop, then needs three
    // corners and an area, or it aborts.
    const double weld = 0.5 * b2_linearSlop;
    std::vector<P> distinct;
    for (const b2Vec2& v : vertex) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            KSManager::refuse("KSPolygon: a vertex that is not a number");
            return nullptr;
        }
        const P p{v.x, v.y};
        bool unique = std::none_of(distinct.begin(), distinct.end(), [&](const P& q) {
            return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) < weld * weld;
        });
        if (unique) distinct.push_back(p);
    }
    // One square pixel is far above what Box2D's float hull can mistake for a line.
    constexpr double minArea = 1.0 / (KSManager::SCALE * KSManager::SCALE);
    if (distinct.size() < 3 || hullArea(distinct) < minArea) {
        KSManager::refuse("KSPolygon: fewer than 3 distinct vertices, or no area");
        return nullptr;
    }
    shape.Set(vertex.data(), static_cast<int32>(vertex.size()));
    return &shape;
}
