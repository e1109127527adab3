/*
 * Turns terrain records into one drawn shape and matching bodies. Records are copied in by add,
 * draw or reDraw converts each one to pieces and paints them, and makeWorld builds bodies from
 * those stored pieces, so it must follow a draw of the same records. The lists data and drawn_ run
 * in parallel, one entry per record, while hills and curves also keep their own objects, which
 * build their bodies themselves. A reset empties all of this but leaves the chosen pattern indices
 * alone.
 */
#include "scene/BlockData.h"

#include <cstdio>
#include <string_view>

#include "app/Manager.h"
#include "catalog/EmbedBlock.h"
#include "engine/core/Random.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "object/Wall.h"
#include "scene/TerrainPaint.h"

namespace {
double number(const pugi::xml_node& e, const char* n) { return StageValue::number(e, n); }
}  // namespace

BlockData::BlockData() {
    for (unsigned i = 1; i <= EmbedBlock::walllength; ++i) wallBmd.push_back(EmbedBlock::get("wall" + std::to_string(i)));
    sprite = std::make_shared<eng::Sprite>();
}

void BlockData::setWall(double left, double top, double right, double bottom) { wall = {left, top, right, bottom}; }

// The node kept in data is a handle into records_, so it stays usable only until records_ is
// reset.
void BlockData::add(const pugi::xml_node& element) { data.push_back(records_.append_copy(element)); }

void BlockData::reset() {
    sprite->removeChildren(true);
    fshape.reset();
    hills.clear();
    curve.clear();
    // The handles in data go before the document they point into, so no stale node is left behind.
    data.clear();
    drawn_.clear();
    records_.reset();
}

std::vector<TerrainPiece> BlockData::piecesOf(const pugi::xml_node& e) {
    const std::string_view name = e.name();
    std::vector<TerrainPiece> pieces;
    if (name == "box") {
        pieces.push_back(TerrainPiece::rect(static_cast<float>(number(e, "left")), static_cast<float>(number(e, "top")),
                                            static_cast<float>(number(e, "right")), static_cast<float>(number(e, "bottom"))));
    } else if (name == "boxc") {
        const float l = static_cast<float>(number(e, "left")), t = static_cast<float>(number(e, "top"));
        const float r = static_cast<float>(number(e, "right")), b = static_cast<float>(number(e, "bottom"));
        // Caps only on a sound rectangle: a zero-size one would make zero-size caps.
        pieces = terrain::boxcPieces(l, t, r, b, r > l && b > t ? StageValue::text(e, "position") : "");
    } else if (name == "circle") {
        pieces.push_back(TerrainPiece::disc(static_cast<float>(number(e, "x")), static_cast<float>(number(e, "y")),
                                            static_cast<float>(number(e, "radius"))));
    } else if (name == "poly") {
        pieces.push_back(TerrainPiece::polygon(
            StageValue::polyVertices(e.attribute("data").value(), e.attribute("multi").value(), e.attribute("add").value())));
    }
    // A fault drops only its own piece; the rest of the record is still drawn and built. The
    // result may be empty.
    std::vector<TerrainPiece> sound;
    for (TerrainPiece& p : pieces) {
        const std::string f = terrain::fault(p);
        if (f.empty()) sound.push_back(std::move(p));
        else std::fprintf(stderr, "BlockData: %s skipped: %s\n", e.name(), f.c_str());
    }
    return sound;
}

void BlockData::draw(eng::Sprite& layer) {
    block = static_cast<unsigned>(eng::Random::next() * EmbedBlock::length) % EmbedBlock::length;
    // The product truncates to an index below walllength, and the modulo holds that even if
    // rounding reached the length itself. With 6 patterns, a draw of 0.5 gives index 3, the
    // texture wall4.
    back = static_cast<unsigned>(eng::Random::next() * EmbedBlock::walllength) % EmbedBlock::walllength;
    drawAll(layer);
}

void BlockData::reDraw(eng::Sprite& layer) { drawAll(layer); }

void BlockData::drawAll(eng::Sprite& layer) {
    const eng::TexturePtr pattern = getBlockBmd();
    // The old shape, strips and pieces go first, so a retry does not stack a second copy of the
    // terrain on the first.
    sprite->removeChildren(true);
    fshape = std::make_shared<eng::Shape>();
    fshape->touchable = false;
    eng::Graphics& g = fshape->graphics();
    hills.clear();
    curve.clear();
    drawn_.clear();
    for (const pugi::xml_node& e : data) {
        const std::string_view name = e.name();
        std::vector<TerrainPiece> pieces;
        if (name == "hills") {
            auto h = std::make_shared<Hills>();
            h->setData(number(e, "startX"), number(e, "startY"), number(e, "endX"), number(e, "heightVal"),
                       number(e, "bottomY"));
            pieces = h->pieces();
            hills.push_back(std::move(h));
        } else if (name == "curve") {
            auto c = std::make_shared<Curve>();
            c->setData(number(e, "startX"), number(e, "startY"), number(e, "endX"), number(e, "endY"),
                       number(e, "anchorX"), number(e, "anchorY"), number(e, "bottomY"));
            pieces = c->pieces();
            curve.push_back(std::move(c));
        } else {
            pieces = piecesOf(e);
        }
        // Each piece is its own fill, so overlapping pieces (a cap on its
        // rectangle) do not cancel; strips are one fill of touching pieces.
        if (name == "hills" || name == "curve") terrain::paint(g, pieces, pattern);
        else
            for (const TerrainPiece& p : pieces) terrain::paint(g, {p}, pattern);
        // Pushed even when empty, as for a pushcircle, so that drawn_[i] still belongs to data[i]
        // when makeWorld pairs them.
        drawn_.push_back(std::move(pieces));
    }
    sprite->addChild(fshape);
    layer.addChild(sprite);
}

// Each slab is 20 pixels thick and its inner face lies on the edge of the rectangle. For 0, 0,
// 480, 800 the top one is centred on (0, -10) with half extents 480 by 10, so it covers x from
// -480 to 480 and y from -20 to 0.
std::array<BlockData::WallBox, 4> BlockData::wallBoxes(const std::array<double, 4>& r) {
    return {{{r[LEFT], r[TOP] - 10, r[RIGHT], 10},
             {r[LEFT] - 10, r[TOP], 10, r[BOTTOM]},
             {r[LEFT], r[BOTTOM] + 10, r[RIGHT], 10},
             {r[RIGHT] + 10, r[TOP], 10, r[BOTTOM]}}};
}

std::vector<b2Body*> BlockData::makeWorld(KSWorld& world) {
    std::vector<b2Body*> bodies;
    for (const WallBox& w : wallBoxes(wall)) {
        Wall slab(world, w.x, w.y, w.halfWidth, w.halfHeight, Manager::WallFriction, Bit::CATEGORY_WALL, Bit::MASK_WALL);
        if (slab.body) bodies.push_back(slab.body.get());
    }
    // Records first (one tag each), then the strips, as they were drawn.
    for (std::size_t i = 0; i < data.size() && i < drawn_.size(); ++i) {
        const std::string_view name = data[i].name();
        // Strips have entries in drawn_ too, so without this skip they would get bodies here and
        // again from their own makeWorld below.
        if (name == "hills" || name == "curve") continue;
        for (b2Body* b : terrain::build(world, drawn_[i], std::make_shared<UserData>(ID::WALL))) bodies.push_back(b);
    }
    for (const auto& h : hills)
        for (b2Body* b : h->makeWorld(world)) bodies.push_back(b);
    for (const auto& c : curve)
        for (b2Body* b : c->makeWorld(world)) bodies.push_back(b);
    return bodies;
}

// Gives null when the index lies past the loaded wall textures.
eng::TexturePtr BlockData::getBackBmd() const { return back < wallBmd.size() ? wallBmd[back] : nullptr; }

eng::TexturePtr BlockData::getBlockBmd() const { return EmbedBlock::get("block" + std::to_string(block + 1)); }

// The sprite object itself is kept, so a later draw can fill it and add it to a layer again.
void BlockData::destroy() {
    sprite->removeFromParent();
    reset();
}
