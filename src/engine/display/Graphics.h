#pragma once
// Vector drawing commands, as a shape records them: a line style, solid or
// repeating bitmap fills, and paths (lines, quadratic curves, rectangles with
// or without curved corners, circles, ellipses, polygons). Recorded, then
// rasterised with cairo into bitmaps at a given scale.
//
// Semantics (those of the common vector drawing interfaces):
// - A fill collects every path drawn from beginFill / beginBitmapFill until
//   endFill or the next fill begins; it is then filled with the even-odd rule
//   (unclosed paths are closed for the fill), and the outlines drawn meanwhile
//   are stroked on top of it. Fills drawn later lie on top of earlier ones.
// - moveTo moves the pen; lineTo and curveTo draw from the pen, outlined with
//   the line style in force; drawRect and the like draw closed paths.
// - Line thickness is in local units, 0 is a hairline (one device pixel wide
//   at any scale); lines have round caps and joins.
// - A bitmap fill's matrix maps the bitmap's pixels into the shape's local
//   space (the identity puts the bitmap's top-left corner at (0, 0), one pixel
//   per unit); a repeating fill tiles the plane, otherwise the edge pixels
//   extend outwards.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/display/Texture.h"

typedef struct _cairo cairo_t;  // as in cairo.h

namespace eng {

class Graphics {
public:
    void clear();

    // No line at all when `thickness` is NaN or negative.
    void lineStyle(float thickness = std::nanf(""), std::uint32_t color = 0x000000, float alpha = 1);
    void beginFill(std::uint32_t color, float alpha = 1);
    void beginBitmapFill(TexturePtr bitmap, const Matrix& matrix = Matrix(), bool repeat = true, bool smooth = true);
    void endFill();

    void moveTo(float x, float y);
    void lineTo(float x, float y);
    // Quadratic curve from the pen through the pull of (cx, cy) to (ax, ay).
    void curveTo(float cx, float cy, float ax, float ay);
    void drawRect(float x, float y, float width, float height);
    // Corners are quarter ellipses ellipseWidth x ellipseHeight (diameters);
    // a NaN height takes the width.
    void drawRoundRect(float x, float y, float width, float height, float ellipseWidth,
                       float ellipseHeight = std::nanf(""));
    void drawCircle(float x, float y, float radius);
    // The ellipse inside the rectangle (x, y, width, height).
    void drawEllipse(float x, float y, float width, float height);
    // A closed polygon through `points`.
    void drawPolygon(const std::vector<Point>& points);

    bool isEmpty() const { return commands_.empty(); }
    // The union of everything drawn, lines with their thickness, in local units.
    Rectangle bounds() const;
    // The bounds of each closed or open part of the drawing (a subpath of a
    // fill, or of an outline with its thickness), in local units: where a
    // bake can have anything on it.
    std::vector<Rectangle> partBounds() const;
    // Goes up with every change (a shape compares it to know when to re-bake).
    std::uint64_t version() const { return version_; }

    // One bitmap of a bake and the local rectangle it covers.
    struct Tile {
        TextureDataPtr data;
        Rectangle area;
    };
    // Rasterises everything at `scale` device pixels per unit, in tiles of at
    // most `maxTile` pixels a side; tiles with nothing on them are left out.
    std::vector<Tile> bake(float scale, int maxTile = 2048) const;
    // The tiles of such a bake, in device pixels at `scale` (the drawing's
    // bounds with two pixels of room, cut from its top-left corner on into
    // tiles of at most maxWidth x maxHeight).
    std::vector<SDL_Rect> tileGrid(float scale, int maxWidth, int maxHeight) const;
    // One tile of that grid rasterised; nullptr when nothing shows on it.
    // With `content`, the bitmap holds only the part of the tile with
    // anything on it, and `content` tells which (device pixels at `scale`).
    TextureDataPtr bakeTile(float scale, const SDL_Rect& tile, SDL_Rect* content = nullptr) const;

private:
    struct PathOp {
        enum Kind { Move, Line, Quad, Cubic, Close } kind;
        Point p1, p2, p3;  // end point for Move / Line; control then end for Quad; two controls then end for Cubic
    };
    struct LineStyle {
        bool on = false;
        float thickness = 0;
        std::uint32_t color = 0;
        float alpha = 1;
    };
    struct Fill {
        enum Kind { None, Solid, Bitmap } kind = None;
        std::uint32_t color = 0;
        float alpha = 1;
        TexturePtr bitmap;
        Matrix matrix;
        bool repeat = true, smooth = true;
    };
    // A stretch of outline drawn with one line style.
    struct Stroke {
        LineStyle style;
        std::vector<PathOp> ops;
    };
    // A finished fill with its outlines, or outlines alone (fill None).
    struct Command {
        Fill fill;
        std::vector<PathOp> area;
        std::vector<Stroke> strokes;
    };

    void changed() { ++version_; }
    void finishCommand();
    Command& current();
    // Adds a closed path to the fill and, with a line style, to the outlines.
    void addClosed(const std::vector<PathOp>& ops);
    // Draws a line or curve from the pen into the fill and the outlines.
    void drawSegment(const PathOp& op);
    void strokeSegment(const PathOp& op);
    // Where `op` leaves the pen; false for Close (its subpath's start is not kept).
    static bool endPoint(const PathOp& op, Point& out);
    // Calls `add(point, pad)` for every point that bounds the drawing, and
    // `split()` where a part ends.
    template <class Add, class Split>
    void eachBoundingPoint(Add add, Split split) const;
    // Makes `ops` cairo's current path (in user space).
    static void buildPath(cairo_t* cr, const std::vector<PathOp>& ops);
    static void appendEllipse(std::vector<PathOp>& ops, float cx, float cy, float rx, float ry);

    std::vector<Command> commands_;  // the last one is still open
    bool open_ = false;
    LineStyle line_;
    Point pen_;
    std::uint64_t version_ = 0;
};

}  // namespace eng
