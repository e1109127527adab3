// The skin atlases: every costume in its five faces, "Normal1" ... "Ninja5".
// All share one size with the body centre 45 px below the top edge.

#include "Art.h"
#include "FrogBody.h"
#include "FrogCostumes.h"

#include <memory>

namespace art {
namespace {

// Costumes per atlas, in table order: skin1 holds the first seven.
constexpr int kPerAtlas[] = {7, 6, 6, 6, 6};

std::vector<AtlasSpec> skinAtlases() {
    auto costumes = std::make_shared<const std::vector<FrogCostume>>(frogCostumes());
    std::vector<AtlasSpec> atlases;
    std::size_t next = 0;
    for (int a = 0; a < 5; ++a) {
        AtlasSpec atlas{"skin" + std::to_string(a + 1), {}};
        for (int k = 0; k < kPerAtlas[a] && next < costumes->size(); ++k, ++next) {
            for (FrogFace face : kFrogFaces) {
                const int digit = static_cast<int>(face);
                atlas.pictures.push_back({(*costumes)[next].key + std::to_string(digit), frog::kSize, frog::kSize,
                                          [costumes, next, face](cairo_t* cr, int, int) {
                                              paintFrog(cr, (*costumes)[next].look, face);
                                          }});
            }
        }
        atlases.push_back(std::move(atlas));
    }
    return atlases;
}

const Family registration("frogs", skinAtlases);

}  // namespace
}  // namespace art
