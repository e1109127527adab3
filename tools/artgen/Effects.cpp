// The effect atlases: every particle picture "effect_" + key + n of the 19
// effect keys, and the water-splash drops "water1" ... "water4".
//
// Sizes follow how far each burst scales its particles: the ice flakes start
// at a few hundredths of their size and the snowflakes and hearts at a tenth,
// so those pictures are drawn larger to stay crisp on screen; the fireworks
// and spirals are shown big too. The rest are 64 x 64.

#include "Art.h"
#include "EffectPictures.h"

#include <string>

namespace art {
namespace {

struct EffectKey {
    const char* key;
    int variants;
    int size;  // pixels, square
    void (*paint)(cairo_t*, int);
};

// In the order of the effect table, split over the four atlases.
constexpr EffectKey kAtlas1[] = {{"Normal", 1, 64, effect::smoke},
                                 {"Flower", 8, 64, effect::flower},
                                 {"Heart", 8, 128, effect::heart},
                                 {"Star", 8, 64, effect::star},
                                 {"Spiral", 4, 128, effect::spiral}};
constexpr EffectKey kAtlas2[] = {{"Ice", 3, 256, effect::ice},
                                 {"FW1_", 6, 128, effect::fireworks1},
                                 {"Foot", 8, 64, effect::foot},
                                 {"Candy", 8, 64, effect::candy},
                                 {"Riceball", 4, 64, effect::riceball}};
constexpr EffectKey kAtlas3[] = {{"Snow", 8, 128, effect::snow},
                                 {"FW2_", 8, 128, effect::fireworks2},
                                 {"Twink", 4, 64, effect::twink},
                                 {"Strawberry", 4, 64, effect::strawberry},
                                 {"Pinwheel", 4, 64, effect::pinwheel}};
constexpr EffectKey kAtlas4[] = {{"Spiderweb", 4, 64, effect::spiderweb},
                                 {"Screen", 4, 64, effect::screen},
                                 {"Leaf", 8, 64, effect::leaf},
                                 {"Frog", 8, 64, effect::frog}};

constexpr int kWaterDrops = 4;
constexpr int kWaterSize = 16;

// A picture drawn in a design square scaled to its real size.
Picture designed(std::string name, int size, double design, void (*paint)(cairo_t*, int), int variant) {
    return {std::move(name), size, size, [=](cairo_t* cr, int width, int height) {
                cairo_scale(cr, width / design, height / design);
                paint(cr, variant);
            }};
}

template <std::size_t N>
AtlasSpec atlas(const std::string& name, const EffectKey (&keys)[N]) {
    AtlasSpec spec{name, {}};
    for (const EffectKey& k : keys)
        for (int n = 1; n <= k.variants; ++n)
            spec.pictures.push_back(
                designed("effect_" + std::string(k.key) + std::to_string(n), k.size, effect::kDesign, k.paint, n));
    return spec;
}

std::vector<AtlasSpec> effectAtlases() {
    AtlasSpec last = atlas("effect4", kAtlas4);
    for (int n = 1; n <= kWaterDrops; ++n)
        last.pictures.push_back(designed("water" + std::to_string(n), kWaterSize, 16, effect::water, n));
    return {atlas("effect1", kAtlas1), atlas("effect2", kAtlas2), atlas("effect3", kAtlas3), std::move(last)};
}

const Family registration("effects", effectAtlases);

}  // namespace
}  // namespace art
