#pragma once
// The pieces terrain is made of, in stage pixels: each piece is both drawn
// and built as one static body, from the same numbers, so the picture and the
// bodies match exactly. Pure geometry: no display and no physics here.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct TerrainPiece {
    enum class Kind { Rect, Disc, Polygon };
    Kind kind = Kind::Rect;
    eng::Point centre;                // Rect and Disc
    float halfWidth = 0, halfHeight = 0;  // Rect
    float radius = 0;                 // Disc
    std::vector<eng::Point> points;   // Polygon, stage coordinates, in order

    static TerrainPiece rect(float left, float top, float right, float bottom);
    static TerrainPiece disc(float x, float y, float radius);
    static TerrainPiece polygon(std::vector<eng::Point> points);
    // Top-left corner of the piece's bounding box (the fill anchor).
    eng::Point anchor() const;
};

namespace terrain {

// Largest number of polygon vertices a body takes.
constexpr std::size_t MAX_VERTICES = 8;
// Largest distance of a polygon vertex from the stage origin, in pixels.
constexpr float MAX_COORDINATE = 1e6f;

// Why the piece cannot be drawn and built, or "" when it can: rectangles need
// a positive width and height, discs a positive radius, polygons 3 to 8
// distinct vertices (more than 0.25 px apart, none beyond MAX_COORDINATE on
// either axis), no three in a row, convex and not twisted (either winding).
std::string fault(const TerrainPiece& piece);
// The shoelace sum of (x_i * y_(i+1) - x_(i+1) * y_i) over the closed outline
// (positive: clockwise on a y-down screen).
double shoelace(const std::vector<eng::Point>& points);

// `boxc`: the rectangle, then one cap per side named in `position` in the
// order top, left, bottom, right (top and bottom caps have radius width / 2,
// left and right caps height / 2, each centred on the middle of its side).
std::vector<TerrainPiece> boxcPieces(float left, float top, float right, float bottom, const std::string& position);

}  // namespace terrain
