#pragma once
// The terrain of one stage: the terrain records of the stage record (box,
// boxc, circle, poly, hills, curve; pushcircle is kept but makes nothing),
// the stage rectangle, and the two patterns (terrain and wall) picked at
// random on the first build and kept on retries. All terrain is drawn into one
// vector shape in one container (baked once per build, in the shape's tiles),
// and built as static bodies from the very same pieces.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "object/Curve.h"
#include "object/Hills.h"
#include "scene/TerrainPiece.h"

class KSWorld;
struct b2Body;

class BlockData {
public:
    static constexpr unsigned LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3;

    BlockData();

    std::array<double, 4> wall{0, 0, 480, 800};  // left, top, right, bottom (pixels)
    std::vector<pugi::xml_node> data;            // the terrain records, in document order (own copies)
    unsigned block = 0;                          // terrain pattern "block" + (block + 1)
    unsigned back = 0;                           // wall pattern "wall" + (back + 1)
    std::vector<eng::TexturePtr> wallBmd;        // "wall1" to "wall6"
    eng::SpritePtr sprite;                       // holds fshape
    eng::ShapePtr fshape;                        // the terrain shape of the last draw
    std::vector<std::shared_ptr<Hills>> hills;
    std::vector<std::shared_ptr<Curve>> curve;

    void setWall(double left, double top, double right, double bottom);
    // Keeps a copy of a terrain record (the element may go away afterwards).
    void add(const pugi::xml_node& element);
    // Removes the terrain shape and forgets the records and strips.
    void reset();
    // Picks new patterns, draws and adds `sprite` to the layer (first build).
    void draw(eng::Sprite& layer);
    // Draws with the patterns in use and adds `sprite` to the layer (retry).
    void reDraw(eng::Sprite& layer);
    // Builds the four boundary walls, then every terrain body, in the stage
    // world; follows draw or reDraw of the same build. Gives the terrain
    // bodies (walls first).
    std::vector<b2Body*> makeWorld(KSWorld& world);
    // The wall pattern in use (shared).
    eng::TexturePtr getBackBmd() const;
    // The terrain pattern in use.
    eng::TexturePtr getBlockBmd() const;
    void destroy();

    // The pieces of each record drawn by the last draw, in document order
    // (hills and curves included), for body building and tests.
    const std::vector<std::vector<TerrainPiece>>& drawnPieces() const { return drawn_; }

    // The pieces one record stands for ("" kinds: pushcircle, unknown names);
    // a piece with a fault is left out, with a warning naming the record.
    static std::vector<TerrainPiece> piecesOf(const pugi::xml_node& element);

    // Centre and half extents of the four boundary walls (top, left, bottom,
    // right) of a stage rectangle.
    struct WallBox {
        double x, y, halfWidth, halfHeight;
    };
    static std::array<WallBox, 4> wallBoxes(const std::array<double, 4>& rect);

private:
    void drawAll(eng::Sprite& layer);

    pugi::xml_document records_;
    std::vector<std::vector<TerrainPiece>> drawn_;
};
