// Terrain: the pieces each record stands for, the boundary walls, and bodies
// that match the drawing exactly.

#include <cmath>
#include <limits>

#include <SDL.h>
#include <box2d/box2d.h>

#include "StageFixture.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "object/Curve.h"
#include "object/Hills.h"
#include "object/Wall.h"
#include "scene/BlockData.h"
#include "scene/TerrainPiece.h"

namespace {

// Checks terrain records from plain geometry up to Box2D bodies. The plain tests compare the piece
// builders, fault() and the wall table with hand-worked numbers and need no world. The Terrain
// tests send XML records through BlockData in a fixed sequence: add, then draw or reDraw, then
// makeWorld. The body list that comes back starts with the four boundary walls, and the pieces
// follow from index 4 in record order, which the indices used here rely on. Nodes are handles into
// the caller's document, so the document has to outlive them.
pugi::xml_node parse(pugi::xml_document& d, const char* xml) {
    EXPECT_TRUE(d.load_string(xml)) << xml;
    return d.first_child();
}

// A cap is a disc centred on the middle of its side, with half the side's length as radius. The
// top side runs from 100 to 300, so its disc sits at (200, 200) with radius 100; the left side is
// 60 long and gets radius 30.
TEST(TerrainPieces, BoxcCaps) {
    struct Cap {
        float x, y, r;
    };
    struct Case {
        const char* position;
        std::vector<Cap> caps;  // in the order top, left, bottom, right
    };
    // Rectangle 100..300 x 200..260: width 200, height 60.
    const Case cases[] = {
        {"", {}},
        {"top|bottom", {{200, 200, 100}, {200, 260, 100}}},
        {"right|top", {{200, 200, 100}, {300, 230, 30}}},
        {"left right", {{100, 230, 30}, {300, 230, 30}}},
        {"Top", {}},  // case-sensitive
    };
    // The caps come out in the struct's order whatever the attribute says: "right|top" yields the
    // top disc first. A bar and a space both separate names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const auto pieces = terrain::boxcPieces(100, 200, 300, 260, c.position);
        // The extra one is the rectangle, which comes first. This has to be an ASSERT, as the loop
        // below would index past the end of a shorter list.
        ASSERT_EQ(pieces.size(), c.caps.size() + 1);
        EXPECT_EQ(pieces[0].kind, TerrainPiece::Kind::Rect);
        for (std::size_t i = 0; i < c.caps.size(); ++i) {
            EXPECT_EQ(pieces[i + 1].kind, TerrainPiece::Kind::Disc);
            EXPECT_FLOAT_EQ(pieces[i + 1].centre.x, c.caps[i].x);
            EXPECT_FLOAT_EQ(pieces[i + 1].centre.y, c.caps[i].y);
            EXPECT_FLOAT_EQ(pieces[i + 1].radius, c.caps[i].r);
        }
    }
}

// fault() returns an empty text for a sound piece and a reason otherwise, so its result also
// serves as the failure message. Either winding is accepted.
TEST(TerrainPieces, ShapesThatCannotBeBuilt) {
    using P = std::vector<eng::Point>;
    struct Case {
        const char* what;
        TerrainPiece piece;
        bool sound;
    };
    const Case cases[] = {
        {"triangle", TerrainPiece::polygon(P{{0, 800}, {500, 900}, {0, 900}}), true},
        {"anticlockwise triangle", TerrainPiece::polygon(P{{0, 800}, {0, 900}, {500, 900}}), true},
        {"two points", TerrainPiece::polygon(P{{0, 0}, {10, 0}}), false},
        {"nine points", TerrainPiece::polygon(P(9, eng::Point())), false},
        {"repeated point", TerrainPiece::polygon(P{{0, 0}, {10, 0}, {10, 0.1f}, {0, 10}}), false},
        {"in a row", TerrainPiece::polygon(P{{0, 0}, {10, 0}, {20, 0}, {10, 10}}), false},
        {"concave", TerrainPiece::polygon(P{{0, 0}, {10, 5}, {20, 0}, {10, 20}}), false},
        {"twisted", TerrainPiece::polygon(P{{0, 0}, {10, 10}, {10, 0}, {0, 10}}), false},
        {"endless vertex", TerrainPiece::polygon(P{{0, 0}, {10, 0}, {std::numeric_limits<float>::infinity(), 10}}), false},
        {"far-off vertex", TerrainPiece::polygon(P{{0, 0}, {10, 0}, {0, 2e6f}}), false},
        {"zero-width box", TerrainPiece::rect(10, 0, 10, 20), false},
        {"upside-down box", TerrainPiece::rect(0, 20, 10, 0), false},
        {"zero disc", TerrainPiece::disc(5, 5, 0), false},
        {"disc", TerrainPiece::disc(5, 5, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(terrain::fault(c.piece).empty(), c.sound) << terrain::fault(c.piece);
    }
    // Worked through: 0*900 - 500*800 = -400000, then 500*900 - 0*900 = 450000, then 0, which sums
    // to 50000. Positive therefore means clockwise on a screen whose y grows downwards.
    EXPECT_GT(terrain::shoelace({{0, 800}, {500, 900}, {0, 900}}), 0);
}

// The span is cut into equal slices no wider than 20: 200 gives 10 of 20, 210 needs 11 of about
// 19.09, and 5 still gets one. A hill whose end is not to the right of its start has no pieces.
TEST(TerrainPieces, HillPieces) {
    struct Case {
        double startX, endX;
        std::size_t pieces;
        double width;
    };
    const Case cases[] = {{0, 200, 10, 20}, {0, 210, 11, 210.0 / 11}, {100, 100, 0, 0}, {300, 100, 0, 0}, {0, 5, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endX - c.startX);
        Hills h;
        h.setData(c.startX, 600, c.endX, -500, 200);
        ASSERT_EQ(h.pieces().size(), c.pieces);
        for (const TerrainPiece& p : h.pieces()) {
            // Points 0 and 1 are the left and right ends of a slice's top edge and point 2 lies on
            // its floor; the checks here and below index by that order.
            ASSERT_EQ(p.points.size(), 4u);
            EXPECT_NEAR(p.points[1].x - p.points[0].x, c.width, 1e-3);
            EXPECT_FLOAT_EQ(p.points[2].y, 800);  // bottomY is measured from startY
        }
    }
    // startY 600, heightVal -500 over 10 pieces: amplitude 10, so the top runs
    // from 610 at the left end to 590 at the right end (cos pi at x 200).
    Hills h;
    h.setData(0, 600, 200, -500, 200);
    EXPECT_NEAR(h.pieces().front().points[0].y, 610, 1e-3);
    EXPECT_NEAR(h.pieces().back().points[1].y, 590, 1e-3);
}

// With these points y = 400 - 400t(1 - t), which falls to 300 only at t = 1/2. Piece 3 must
// therefore end exactly at mid-curve, so a curve cut off early or stepped unevenly would fail.
TEST(TerrainPieces, CurveCoversTheWholeBezier) {
    Curve c;
    c.setData(0, 400, 400, 400, 200, 200, 600);
    ASSERT_EQ(c.pieces().size(), static_cast<std::size_t>(Curve::splitCount));
    EXPECT_FLOAT_EQ(c.pieces().front().points[0].x, 0);
    EXPECT_FLOAT_EQ(c.pieces().back().points[1].x, 400);
    EXPECT_FLOAT_EQ(c.pieces()[3].points[1].y, 300);  // B(1/2) = (200, 300)
}

// Each box is a centre with half extents, in the order top, left, bottom, right. The slabs lie
// outside the rectangle with their inner face on its edge: the right wall, centred at x 610 with
// half width 10, spans 600 to 620.
TEST(TerrainWalls, BoundaryWallTable) {
    const auto w = BlockData::wallBoxes({0, 0, 600, 480});
    const BlockData::WallBox expected[4] = {{0, -10, 600, 10}, {-10, 0, 10, 480}, {0, 490, 600, 10}, {610, 0, 10, 480}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w[i].x, expected[i].x);
        EXPECT_EQ(w[i].y, expected[i].y);
        EXPECT_EQ(w[i].halfWidth, expected[i].halfWidth);
        EXPECT_EQ(w[i].halfHeight, expected[i].halfHeight);
    }
}

using Terrain = StageFixture;

// Material, filter and kind of a body's one fixture.
struct Fix {
    float friction, restitution, density;
    std::uint16_t category, mask;
    unsigned kind;
};
// Looks at the first fixture only, so the body must have one. A body without a tag reports kind
// 9999, and no null pointer is read.
Fix fixOf(b2Body* b) {
    const b2Fixture* f = b->GetFixtureList();
    const UserData* tag = UserData::of(b);
    return {f->GetFriction(), f->GetRestitution(), f->GetDensity(), f->GetFilterData().categoryBits,
            f->GetFilterData().maskBits, tag ? tag->id : 9999u};
}

TEST_F(Terrain, WallAndTerrainMaterials) {
    pugi::xml_document d;
    BlockData blocks;
    blocks.setWall(0, 0, 600, 480);
    blocks.add(parse(d, R"(<box left="0" top="420" right="600" bottom="480"/>)"));
    eng::Sprite layer;
    blocks.draw(layer);
    const auto bodies = blocks.makeWorld(*world);
    // Four walls, then the box. The checks below index up to 4, so a shorter list has to stop the
    // test here.
    ASSERT_EQ(bodies.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        const Fix f = fixOf(bodies[i]);
        EXPECT_FLOAT_EQ(f.friction, 1);
        EXPECT_FLOAT_EQ(f.restitution, 0);
        EXPECT_FLOAT_EQ(f.density, 200);
        EXPECT_EQ(f.category, Bit::CATEGORY_WALL);
        EXPECT_EQ(f.mask, Bit::MASK_WALL);
        EXPECT_EQ(f.kind, ID::WALL);
        EXPECT_EQ(bodies[i]->GetType(), b2_staticBody);
    }
    const Fix f = fixOf(bodies[4]);
    EXPECT_FLOAT_EQ(f.friction, 0.8f);
    EXPECT_FLOAT_EQ(f.restitution, 0.1f);
    EXPECT_FLOAT_EQ(f.density, 1);
    EXPECT_EQ(f.category, Bit::CATEGORY_WALL);
    EXPECT_EQ(f.kind, ID::WALL);
    // The top wall: a slab of half extents (600, 10) centred at (0, -10).
    EXPECT_NEAR(bodies[0]->GetPosition().x * 100, 0, 1e-3);
    // Box2D positions are scaled by 100 to get back to drawing units: this centre is y -0.1 in the
    // world.
    EXPECT_NEAR(bodies[0]->GetPosition().y * 100, -10, 1e-3);
}

// Every body stands exactly where its drawn piece is: a point just inside
// each piece is inside one body, one just outside is in none.
TEST_F(Terrain, BodiesMatchTheDrawing) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<r>
        <box left="0" top="420" right="280" bottom="480"/>
        <boxc left="300" top="340" right="560" bottom="400" position="left|top"/>
        <circle x="420" y="200" radius="24"/>
        <poly data="600,420,700,300,760,420"/>
        <hills startX="0" startY="600" endX="200" heightVal="-500" bottomY="100"/>
        <curve startX="300" startY="700" endX="500" endY="650" anchorX="400" anchorY="600" bottomY="760"/>
        <pushcircle/>
        <box left="10" top="10" right="10" bottom="20"/>
    </r>)"));
    BlockData blocks;
    for (pugi::xml_node e : d.first_child().children()) blocks.add(e);
    eng::Sprite layer;
    blocks.draw(layer);
    const auto bodies = blocks.makeWorld(*world);
    const auto& drawn = blocks.drawnPieces();
    // A record that yields no piece still keeps an empty entry, so the index into this list equals
    // the record's place in the XML.
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_TRUE(drawn[6].empty());  // pushcircle
    EXPECT_TRUE(drawn[7].empty());  // zero-width box: neither drawn nor built
    std::size_t pieces = 0;
    for (const auto& r : drawn) pieces += r.size();
    // The four walls are built although setWall is not called here. The boxc alone adds three
    // bodies, its rectangle and two caps.
    EXPECT_EQ(bodies.size(), 4 + pieces);
    EXPECT_EQ(blocks.hills.size(), 1u);
    EXPECT_EQ(blocks.curve.size(), 1u);

    // Counts fixtures instead of answering yes or no, so that overlapping pieces must overlap in
    // the world too. It starts at 4 because the walls are not in drawnPieces().
    auto bodiesAt = [&](float x, float y) {
        int n = 0;
        for (std::size_t i = 4; i < bodies.size(); ++i)
            for (const b2Fixture* f = bodies[i]->GetFixtureList(); f; f = f->GetNext())
                n += f->TestPoint(b2Vec2(x / 100, y / 100));
        return n;
    };
    // Whether the drawn piece covers (x, y), and how far the point is from its outline.
    auto covers = [](const TerrainPiece& p, float x, float y, float& edge) {
        switch (p.kind) {
            case TerrainPiece::Kind::Rect: {
                // Both values are positive inside and negative outside. The edge distance is taken
                // to the endless lines through the sides, so a point in line with a side but far
                // from it also counts as near; that only costs samples.
                const float dx = p.halfWidth - std::fabs(x - p.centre.x), dy = p.halfHeight - std::fabs(y - p.centre.y);
                edge = std::min(std::fabs(dx), std::fabs(dy));
                return dx > 0 && dy > 0;
            }
            case TerrainPiece::Kind::Disc: {
                const float r = std::hypot(x - p.centre.x, y - p.centre.y);
                edge = std::fabs(r - p.radius);
                return r < p.radius;
            }
            // Polygons leave the switch here and go through the half-plane test below.
            case TerrainPiece::Kind::Polygon: break;
        }
        // Turns the sign so that inside is positive for either winding.
        const float sign = terrain::shoelace(p.points) > 0 ? 1.0f : -1.0f;
        bool in = true;
        edge = 1e9f;
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            const eng::Point a = p.points[i], b = p.points[(i + 1) % p.points.size()];
            const float ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
            // The cross product divided by the edge length is the signed distance from the edge's
            // line. Being on the inner side of each line means being inside only for convex
            // polygons, and fault() rejects concave ones.
            const float side = sign * (ex * (y - a.y) - ey * (x - a.x)) / len;
            if (side < 0) in = false;
            edge = std::min(edge, std::fabs(side));
        }
        return in;
    };
    // The picture, baked at one pixel per unit.
    const auto tiles = blocks.fshape->graphics().bake(1);
    auto painted = [&](float x, float y) {
        for (const auto& t : tiles) {
            // The right and bottom limits are exclusive, which keeps px and py inside the tile's
            // surface.
            if (x < t.area.left() || x >= t.area.right() || y < t.area.top() || y >= t.area.bottom()) continue;
            SDL_Surface* sf = t.data->surface();
            const int px = static_cast<int>(x - t.area.x), py = static_cast<int>(y - t.area.y);
            // The pitch is in bytes, so the row offset is applied before the cast to 32-bit
            // pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(sf->pixels) + py * sf->pitch);
            return (row[px] >> 24) > 128;
        }
        return false;
    };
    int checked = 0;
    // Both axes run from 1 to 799 in steps of 6, which makes 134 x 134 = 17956 points before the
    // ones near an edge are dropped.
    for (float y = 1; y < 800; y += 6)
        for (float x = 1; x < 800; x += 6) {
            int drawnHere = 0;
            bool nearEdge = false;
            for (const auto& record : drawn)
                for (const TerrainPiece& p : record) {
                    float edge = 0;
                    // Overlaps add up: (307, 391) lies in the boxc's rectangle and in its left
                    // cap, but just outside the top cap of radius 130, so it counts 2 and two
                    // fixtures must contain it.
                    drawnHere += covers(p, x, y, edge);
                    // Close to an outline, pixel coverage and float rounding may decide
                    // differently. This also drops the seams between neighbouring hill slices,
                    // where a point could count for both or neither.
                    nearEdge |= edge < 1.5f;
                }
            if (nearEdge) continue;
            ++checked;
            ASSERT_EQ(bodiesAt(x, y), drawnHere) << "at " << x << "," << y;
            ASSERT_EQ(painted(x, y), drawnHere > 0) << "at " << x << "," << y;
        }
    // Keeps the comparison from passing on a handful of points if the edge rule ever skips too
    // many.
    EXPECT_GT(checked, 10000);
    // Pieces of a record share one tag; records have tags of their own.
    const UserData* boxcTag = UserData::of(bodies[5]);
    // Bodies 5 to 7 are the boxc's rectangle, top disc and left disc; body 4 is the plain box
    // before it.
    EXPECT_EQ(UserData::of(bodies[6]), boxcTag);
    EXPECT_EQ(UserData::of(bodies[7]), boxcTag);
    EXPECT_NE(UserData::of(bodies[4]), boxcTag);
    // The shape holds everything: its bounds are those of the pieces.
    const eng::Rectangle b = blocks.fshape->graphics().bounds();
    EXPECT_NEAR(b.left(), 0, 0.5);
    // The lowest point belongs to the curve, whose bottomY is itself a y value. The hills add
    // theirs to startY and end at 600 + 100 = 700.
    EXPECT_NEAR(b.bottom(), 760, 0.5);
}

// Builds the same stage four times with one BlockData, the first time through draw and then
// through reDraw. The chosen pattern indices must survive reset(), and neither bodies nor sprites
// may pile up.
TEST_F(Terrain, RetryKeepsPatternsAndBodyCount) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<r><box left="0" top="420" right="600" bottom="480"/>
        <hills startX="0" startY="600" endX="210" heightVal="0" bottomY="100"/></r>)"));
    BlockData blocks;
    eng::Sprite layer;
    unsigned block = 0, back = 0;
    int first = 0;
    for (int build = 0; build < 4; ++build) {
        // World and records are both emptied before the records are added again; leaving out
        // either would let the body count grow with each build.
        world->clearWorld();
        blocks.reset();
        for (pugi::xml_node e : d.first_child().children()) blocks.add(e);
        if (build == 0) {
            blocks.draw(layer);
            block = blocks.block;
            back = blocks.back;
        } else {
            blocks.reDraw(layer);
        }
        blocks.makeWorld(*world);
        if (build == 0) first = bodies();
        EXPECT_EQ(bodies(), first);
        EXPECT_EQ(blocks.block, block);
        EXPECT_EQ(blocks.back, back);
        EXPECT_EQ(layer.numChildren(), 1);
        EXPECT_EQ(blocks.sprite->numChildren(), 1);
    }
    // Four walls, one box and eleven hill slices, since a span of 210 does not fit into ten slices
    // of 20.
    EXPECT_EQ(first, 4 + 1 + 11);
    EXPECT_LT(block, 15u);
    EXPECT_LT(back, 6u);
    EXPECT_EQ(blocks.getBackBmd(), blocks.wallBmd[back]);
    ASSERT_TRUE(blocks.getBackBmd());
}

}  // namespace
