/*
 * Builds a strip of terrain with a wavy top. setData computes the pieces once, and drawHills and
 * makeWorld both work from that list, so setData must run first and a new call replaces the old
 * strip.
 */
#include "object/Hills.h"

#include <cmath>

#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "scene/TerrainPaint.h"

void Hills::setData(double startX, double startY, double endX, double heightVal, double bottomY) {
    pieces_.clear();
    const double w = endX - startX;
    // Written as a negated test so that a NaN width is turned away too; the strip then stays
    // empty.
    if (!(w > 0) || !std::isfinite(w)) return;
    const double nReal = std::ceil(w / minSlice);
    if (nReal > 100000) return;  // no stage is that wide; keeps a typo from eating memory
    const int n = static_cast<int>(nReal);
    // Rounding the count up keeps slices within minSlice: a width of 410 gives 21 pieces of about
    // 19.5 pixels.
    const double p = w / n;
    const double a = (startY + heightVal) / n;
    const double bottom = startY + bottomY;
    // With startY 300, heightVal 100 and a width of 400, n and p are both 20 and a is 20, so the
    // top runs from 320 at i = 0 to 280 at i = 10.
    auto top = [&](int i) { return startY + a * std::cos(2 * M_PI * i / p); };
    for (int i = 0; i < n; ++i) {
        const double x0 = startX + i * p, x1 = startX + (i + 1) * p;
        TerrainPiece piece = TerrainPiece::polygon({{static_cast<float>(x0), static_cast<float>(top(i))},
                                                    {static_cast<float>(x1), static_cast<float>(top(i + 1))},
                                                    {static_cast<float>(x1), static_cast<float>(bottom)},
                                                    {static_cast<float>(x0), static_cast<float>(bottom)}});
        if (terrain::fault(piece).empty()) pieces_.push_back(std::move(piece));
    }
}

void Hills::drawHills(eng::Graphics& shape, const eng::TexturePtr& pattern) const { terrain::paint(shape, pieces_, pattern); }

std::vector<b2Body*> Hills::makeWorld(KSWorld& world) {
    return terrain::build(world, pieces_, std::make_shared<UserData>(ID::WALL));
}
