#pragma once
// A strip of terrain under a quadratic Bezier top from S = (startX, startY)
// through the pull of A = (anchorX, anchorY) to E = (endX, endY), down to the
// line y = bottomY (absolute). The curve is sampled at t = 0, 1/8, ..., 1 and
// each pair of samples P0, P1 with their feet Q0, Q1 on the bottom line makes
// one four-sided piece; drawn and built like hill pieces.

#include <memory>
#include <vector>

#include "engine/display/Graphics.h"
#include "scene/TerrainPiece.h"

class KSWorld;
class UserData;
struct b2Body;

class Curve {
public:
    static constexpr int splitCount = 8;  // pieces per curve

    void setData(double startX, double startY, double endX, double endY, double anchorX, double anchorY,
                 double bottomY);
    void drawCurve(eng::Graphics& shape, const eng::TexturePtr& pattern) const;
    std::vector<b2Body*> makeWorld(KSWorld& world);

    const std::vector<TerrainPiece>& pieces() const { return pieces_; }

private:
    std::vector<TerrainPiece> pieces_;
};
