// Fuzz target of the stage-file value forms and terrain shapes: the input is
// an XML text; every attribute of every element is read in every value form,
// and the terrain records become pieces. Whatever the text, reading never
// fails and a piece found sound is one a physics body can take.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

#include "maker/StageValue.h"
#include "scene/TerrainPiece.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// The test runs one way only: a piece that fault() reports is passed over, while one it accepts
// must meet the conditions below, so a fault() that is too strict goes unnoticed here.
void checkPiece(const TerrainPiece& p) {
    if (!terrain::fault(p).empty()) return;
    switch (p.kind) {
        case TerrainPiece::Kind::Rect:
            // Both tests are needed: infinity is greater than 0, so only isfinite stops it.
            require(std::isfinite(p.halfWidth) && std::isfinite(p.halfHeight) && p.halfWidth > 0 && p.halfHeight > 0);
            break;
        case TerrainPiece::Kind::Disc: require(std::isfinite(p.radius) && p.radius > 0); break;
        case TerrainPiece::Kind::Polygon:
            require(p.points.size() >= 3 && p.points.size() <= terrain::MAX_VERTICES);
            for (const eng::Point& q : p.points) require(std::isfinite(q.x) && std::isfinite(q.y));
            // A zero sum means the outline encloses no net area, as with the points (0,0), (1,1),
            // (2,2) on one line.
            require(terrain::shoelace(p.points) != 0);
            break;
    }
}

// The depth limit bounds the recursion, so deeply nested input cannot exhaust the stack; the
// document's own children are read at depth 0, and elements nested too deep are ignored.
void visit(const pugi::xml_node& node, int depth) {
    if (depth > 64) return;
    for (pugi::xml_node e : node.children()) {
        if (e.type() != pugi::node_element) continue;
        // Only the number has a result to judge; the other forms are called to show that they
        // return on this text.
        for (pugi::xml_attribute a : e.attributes()) {
            const double n = StageValue::number(e, a.name());
            require(std::isfinite(n));
            (void)StageValue::whole(e, a.name());
            (void)StageValue::flag(e, a.name());
            (void)StageValue::hasWord(e, a.name(), "top");
        }
        (void)StageValue::quota(e);
        const std::string_view name = e.name();
        if (name == "poly") {
            // An attribute that is missing reads as an empty string in pugixml, so the vertex
            // reader also meets elements without data, multi or add.
            const auto pts = StageValue::polyVertices(e.attribute("data").value(), e.attribute("multi").value(),
                                                      e.attribute("add").value());
            checkPiece(TerrainPiece::polygon(pts));
        } else if (name == "boxc" || name == "box") {
            // The finite check above was made on the double; the narrowed floats are judged again
            // through fault() and checkPiece.
            const float l = static_cast<float>(StageValue::number(e, "left"));
            const float t = static_cast<float>(StageValue::number(e, "top"));
            const float r = static_cast<float>(StageValue::number(e, "right"));
            const float b = static_cast<float>(StageValue::number(e, "bottom"));
            // One box may give several pieces, and each is judged on its own.
            for (const TerrainPiece& p : terrain::boxcPieces(l, t, r, b, StageValue::text(e, "position"))) checkPiece(p);
        } else if (name == "circle") {
            checkPiece(TerrainPiece::disc(static_cast<float>(StageValue::number(e, "x")),
                                          static_cast<float>(StageValue::number(e, "y")),
                                          static_cast<float>(StageValue::number(e, "radius"))));
        }
        visit(e, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    // Text that pugixml reports as malformed ends here, even if part of it was parsed.
    if (!doc.load_buffer(data, size)) return 0;
    visit(doc, 0);
    return 0;
}
