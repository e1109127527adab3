/*
 * Measures how many device pixels a stage record's two baked pictures need on the phone. The
 * record's terrain is turned into drawing commands on one shape and the backdrop tile into
 * commands on another, and both shapes are then asked for their pixels at the phone's scale. No
 * state is kept between calls, so records can be measured in whatever order.
 */
#include "BakeBudget.h"

#include <algorithm>
#include <string_view>

#include "app/Manager.h"
#include "engine/display/Shape.h"
#include "maker/BackGroundMaker.h"
#include "maker/StageMaker.h"
#include "maker/StageValue.h"
#include "object/Curve.h"
#include "object/Hills.h"
#include "scene/BlockData.h"
#include "scene/StageBands.h"
#include "scene/TerrainPaint.h"

namespace stagecheck {

// The smaller of the two ratios wins, so the whole logical screen fits in both directions; the
// larger would push one side off the phone.
float BakeBudget::phoneScale() {
    return std::min(static_cast<float>(PHONE_WIDTH) / Manager::WIDTH, static_cast<float>(PHONE_HEIGHT) / Manager::HEIGHT);
}

BakeBudget::Figures BakeBudget::measure(const pugi::xml_node& record) {
    auto num = [](const pugi::xml_node& e, const char* n) { return StageValue::number(e, n); };
    double width = Manager::WIDTH, height = Manager::HEIGHT;
    if (const pugi::xml_node area = record.child("area")) width = num(area, "width"), height = num(area, "height");
    // Negative sizes are raised to 0 first, because converting a negative double to an unsigned
    // type is undefined.
    const auto w = static_cast<unsigned>(std::max(0.0, width)), h = static_cast<unsigned>(std::max(0.0, height));

    // The terrain as the stage draws it: every terrain record, then the bands.
    eng::Shape terrainShape;
    eng::Graphics& g = terrainShape.graphics();
    for (pugi::xml_node c : record.children()) {
        if (c.type() != pugi::node_element) continue;
        const StageMaker::ListEntry* e = StageMaker::find(c.name());
        if (!e || !StageMaker::isTerrain(e->element)) continue;
        const std::string_view name = c.name();
        if (name == "hills") {
            Hills hills;
            hills.setData(num(c, "startX"), num(c, "startY"), num(c, "endX"), num(c, "heightVal"), num(c, "bottomY"));
            terrain::paint(g, hills.pieces(), nullptr);
        } else if (name == "curve") {
            Curve curve;
            curve.setData(num(c, "startX"), num(c, "startY"), num(c, "endX"), num(c, "endY"), num(c, "anchorX"),
                          num(c, "anchorY"), num(c, "bottomY"));
            terrain::paint(g, curve.pieces(), nullptr);
        } else {
            for (const TerrainPiece& p : BlockData::piecesOf(c)) terrain::paint(g, {p}, nullptr);
        }
    }
    // The bands go into the same shape as the terrain, so their pixels count in the terrain
    // figure.
    g.beginFill(0);
    for (const eng::Rectangle& r : visibleBands(w, h)) g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();

    // The wall pattern's tile, less the stage rectangle the sky covers.
    eng::Shape backdrop;
    const eng::Rectangle area = BackGroundMaker::tileArea(width, height);
    backdrop.graphics().beginFill(0);
    backdrop.graphics().drawRect(area.x, area.y, area.width, area.height);
    backdrop.graphics().endFill();
    // This has to be set before pixelsAt is called below, or the part under the stage rectangle
    // would not be left out.
    backdrop.coveredArea = eng::Rectangle(0, 0, static_cast<float>(width), static_cast<float>(height));

    const float scale = phoneScale();
    return {terrainShape.pixelsAt(scale), backdrop.pixelsAt(scale)};
}

}  // namespace stagecheck
