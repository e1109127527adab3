/*
 * Turns one list of terrain pieces into a picture and into physics bodies. paint() traces the
 * pieces into a single fill, while build() sends each sound piece through a builder for its shape
 * and then through finish(), which gives them all the same settings. Both read the same numbers
 * and share no state, so they can be called in either order.
 */
#include "scene/TerrainPaint.h"

#include "gimmick/Bit.h"
#include "physics/KSBall.h"
#include "physics/KSBox.h"
#include "physics/KSPolygon.h"

namespace terrain {

void paint(eng::Graphics& g, const std::vector<TerrainPiece>& pieces, const eng::TexturePtr& pattern) {
    if (pieces.empty()) return;
    g.lineStyle();
    if (pattern) g.beginBitmapFill(pattern, eng::Matrix(), true, true);
    else g.beginFill(0x8A6A3A);
    for (const TerrainPiece& p : pieces) {
        switch (p.kind) {
            case TerrainPiece::Kind::Rect:
                // drawRect takes a corner and full sizes, while the piece keeps its centre and
                // half sizes: centre x 50 with halfWidth 20 gives left 30 and width 40.
                g.drawRect(p.centre.x - p.halfWidth, p.centre.y - p.halfHeight, 2 * p.halfWidth, 2 * p.halfHeight);
                break;
            case TerrainPiece::Kind::Disc: g.drawCircle(p.centre.x, p.centre.y, p.radius); break;
            case TerrainPiece::Kind::Polygon: g.drawPolygon(p.points); break;
        }
    }
    g.endFill();
}

namespace {
// The builders need no common base for this. Callers set the shape first, because the body is made
// here.
template <class Builder>
b2Body* finish(Builder& b, KSWorld& world, const std::shared_ptr<UserData>& tag) {
    b.setBodyType(0);
    b.setFix();
    b.setBits(Bit::CATEGORY_WALL, Bit::MASK_WALL);
    return b.build(world, tag);
}
}  // namespace

// The result can be shorter than `pieces`, as faulty pieces and null bodies are left out, so
// indexes in the two lists need not match.
std::vector<b2Body*> build(KSWorld& world, const std::vector<TerrainPiece>& pieces, const std::shared_ptr<UserData>& tag) {
    std::vector<b2Body*> out;
    for (const TerrainPiece& p : pieces) {
        if (!fault(p).empty()) continue;
        b2Body* body = nullptr;
        switch (p.kind) {
            case TerrainPiece::Kind::Rect: {
                KSBox box;
                // Half sizes go in as they are here, unlike in paint(), which doubles them.
                box.setSize(p.halfWidth, p.halfHeight);
                box.setDefPosition(p.centre.x, p.centre.y);
                body = finish(box, world, tag);
                break;
            }
            case TerrainPiece::Kind::Disc: {
                KSBall ball;
                ball.setSize(p.radius);
                ball.setDefPosition(p.centre.x, p.centre.y);
                body = finish(ball, world, tag);
                break;
            }
            case TerrainPiece::Kind::Polygon: {
                KSPolygon poly;
                // The vertices are already stage coordinates, so no position is set as it is for
                // the other shapes.
                for (const eng::Point& q : p.points) poly.addVertex(q.x, q.y);
                body = finish(poly, world, tag);
                break;
            }
        }
        if (body) out.push_back(body);
    }
    return out;
}

}  // namespace terrain
