#pragma once
// Drawing and building of terrain pieces: the same piece gives the outline
// filled with the repeating terrain pattern and the static body, so what is
// seen is what is touched.

#include <memory>
#include <vector>

#include "engine/display/Graphics.h"
#include "scene/TerrainPiece.h"

class KSWorld;
class UserData;
struct b2Body;

namespace terrain {

// One fill holding every piece (pieces must not overlap: the fill is even-odd).
// The pattern is anchored at the stage origin, so neighbouring records join
// without a seam.
void paint(eng::Graphics& g, const std::vector<TerrainPiece>& pieces, const eng::TexturePtr& pattern);
// Static bodies with the terrain material (density 1, friction 0.8,
// restitution 0.1), the wall category and mask, all carrying `tag`. Pieces
// with a fault() are skipped. Gives the bodies made.
std::vector<b2Body*> build(KSWorld& world, const std::vector<TerrainPiece>& pieces, const std::shared_ptr<UserData>& tag);

}  // namespace terrain
