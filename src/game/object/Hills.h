#pragma once
// A strip of terrain with a cosine top, cut into four-sided pieces at most
// minSlice pixels wide; drawn with the terrain pattern and built as static
// bodies sharing one wall tag.
//
// With w = endX - startX, n = ceil(w / 20) pieces of p = w / n pixels and the
// amplitude a = (startY + heightVal) / n, piece i has the corners
// (x_i, startY + a cos(2 pi i / p)), (x_i+1, startY + a cos(2 pi (i + 1) / p)),
// (x_i+1, startY + bottomY), (x_i, startY + bottomY), x_i = startX + i p:
// the top repeats every p pieces (about 400 px) and bottomY is measured from
// startY. A strip with w <= 0 has no pieces.

#include <memory>
#include <vector>

#include "engine/display/Graphics.h"
#include "scene/TerrainPiece.h"

class KSWorld;
class UserData;
struct b2Body;

class Hills {
public:
    static constexpr double minSlice = 20;  // pixels

    void setData(double startX, double startY, double endX, double heightVal, double bottomY);
    void drawHills(eng::Graphics& shape, const eng::TexturePtr& pattern) const;
    std::vector<b2Body*> makeWorld(KSWorld& world);

    // The pieces of the last setData, left to right (those without a fault).
    const std::vector<TerrainPiece>& pieces() const { return pieces_; }

private:
    std::vector<TerrainPiece> pieces_;
};
