/*
 * Makes terrain pieces from plain numbers and decides which of them are usable. The factories
 * store what they are given without checking it; fault() does the judging afterwards and returns a
 * reason as text. boxcPieces() combines the factories into a rectangle with round caps. Nothing
 * here keeps state between calls.
 */
#include "scene/TerrainPiece.h"

#include <algorithm>
#include <cmath>

// Edges given in the wrong order produce negative half sizes, which fault() then reports.
TerrainPiece TerrainPiece::rect(float left, float top, float right, float bottom) {
    TerrainPiece p;
    p.kind = Kind::Rect;
    p.centre = {(left + right) / 2, (top + bottom) / 2};
    p.halfWidth = (right - left) / 2;
    p.halfHeight = (bottom - top) / 2;
    return p;
}

TerrainPiece TerrainPiece::disc(float x, float y, float r) {
    TerrainPiece p;
    p.kind = Kind::Disc;
    p.centre = {x, y};
    p.radius = r;
    return p;
}

TerrainPiece TerrainPiece::polygon(std::vector<eng::Point> pts) {
    TerrainPiece p;
    p.kind = Kind::Polygon;
    p.points = std::move(pts);
    return p;
}

eng::Point TerrainPiece::anchor() const {
    switch (kind) {
        case Kind::Rect: return {centre.x - halfWidth, centre.y - halfHeight};
        case Kind::Disc: return {centre.x - radius, centre.y - radius};
        case Kind::Polygon: break;
    }
    // A polygon without points gives the default point, since front() on an empty vector is
    // undefined.
    if (points.empty()) return {};
    eng::Point a = points.front();
    for (const eng::Point& q : points) {
        a.x = std::min(a.x, q.x);
        a.y = std::min(a.y, q.y);
    }
    return a;
}

namespace terrain {

// The sum is twice the signed area: the square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2.
// The modulo joins the last vertex to the first, and the products are taken in double to limit
// rounding error.
double shoelace(const std::vector<eng::Point>& pts) {
    double s = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const eng::Point& a = pts[i];
        const eng::Point& b = pts[(i + 1) % pts.size()];
        s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return s;
}

// The size and range tests are written as negated comparisons because every comparison with NaN is
// false, so a NaN fails them too. For polygons the order counts: the turn tests rely on the count,
// range and spacing having passed.
std::string fault(const TerrainPiece& p) {
    auto finite = [](float v) { return std::isfinite(v); };
    switch (p.kind) {
        case TerrainPiece::Kind::Rect:
            if (!finite(p.halfWidth) || !finite(p.halfHeight) || !(p.halfWidth > 0) || !(p.halfHeight > 0))
                return "rectangle without a positive width and height";
            return "";
        case TerrainPiece::Kind::Disc:
            if (!finite(p.radius) || !(p.radius > 0)) return "disc without a positive radius";
            return "";
        case TerrainPiece::Kind::Polygon: break;
    }
    const auto& v = p.points;
    const std::size_t n = v.size();
    if (n < 3 || n > MAX_VERTICES) return "polygon with " + std::to_string(n) + " vertices (3 to 8 allowed)";
    // Far-off or endless vertices would make every test below meaningless.
    for (const eng::Point& q : v)
        if (!(std::fabs(q.x) <= MAX_COORDINATE) || !(std::fabs(q.y) <= MAX_COORDINATE))
            return "polygon with a vertex out of range";
    // Every pair is compared, not just neighbours, so an outline that comes back to an earlier
    // vertex is caught as well.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (std::hypot(v[i].x - v[j].x, v[i].y - v[j].y) < 0.25) return "polygon with repeated vertices";
    // Convex and simple: every turn has the same sign, no turn is straight,
    // and the outline goes round once.
    int sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const eng::Point& a = v[i];
        const eng::Point& b = v[(i + 1) % n];
        const eng::Point& c = v[(i + 2) % n];
        const double cross = static_cast<double>(b.x - a.x) * (c.y - b.y) - static_cast<double>(b.y - a.y) * (c.x - b.x);
        const double len = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
        // cross / len is the sine of the turn at b, so the limit does not depend on the polygon's
        // size. For (0,0), (10,0), (20,0) the cross product is 0 and the polygon is refused.
        if (std::fabs(cross) <= 1e-6 * len) return "polygon with three vertices in a row";
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return "polygon that is not convex";
        // atan2 of the cross and dot products gives the signed turn at b. A square adds four
        // quarter turns, 2 pi in all. A five-pointed star drawn in one stroke also turns one way
        // throughout, but adds five turns of 144 degrees, 4 pi, and fails the test after the loop.
        turning += std::atan2(cross, static_cast<double>(b.x - a.x) * (c.x - b.x) + static_cast<double>(b.y - a.y) * (c.y - b.y));
    }
    if (std::fabs(std::fabs(turning) - 2 * M_PI) > 0.01) return "polygon that crosses itself";
    return "";
}

// Sides are found as substrings, so separators in `position` do not matter. For the box 0, 0, 40,
// 20 with "top right" the result is the rectangle, a disc at (20, 0) of radius 20 and a disc at
// (40, 10) of radius 10.
std::vector<TerrainPiece> boxcPieces(float left, float top, float right, float bottom, const std::string& position) {
    std::vector<TerrainPiece> out{TerrainPiece::rect(left, top, right, bottom)};
    const float w = right - left, h = bottom - top, cx = (left + right) / 2, cy = (top + bottom) / 2;
    auto has = [&](const char* word) { return position.find(word) != std::string::npos; };
    if (has("top")) out.push_back(TerrainPiece::disc(cx, top, w / 2));
    if (has("left")) out.push_back(TerrainPiece::disc(left, cy, h / 2));
    if (has("bottom")) out.push_back(TerrainPiece::disc(cx, bottom, w / 2));
    if (has("right")) out.push_back(TerrainPiece::disc(right, cy, h / 2));
    return out;
}

}  // namespace terrain
