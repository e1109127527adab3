#pragma once
// Makes outer glows: a blurred alpha silhouette tinted with the glow colour,
// its alpha multiplied by the strength (clamped to opaque) and then by the
// glow's alpha. Text fields bake it into their own bitmap; images draw a glow
// twin of their texture behind themselves, made here once per source bitmap,
// region and glow and kept while the source lives.
//
// Blur radius: a glow of radius r spreads about r pixels beyond the
// silhouette (two box passes of half-width r / 2 per axis, a soft tent).

#include <cstdint>
#include <vector>

#include "engine/display/Filter.h"
#include "engine/display/TextureData.h"

namespace eng {

class GlowBaker {
public:
    // Pixels the glow of radius `radius` reaches beyond the silhouette.
    static int spread(float radius);

    // Blurs a w x h mask of one byte per pixel in place, by radius rx across and ry down.
    static void blur(std::vector<std::uint8_t>& mask, int w, int h, float rx, float ry);

    // The glow's opacity (0..255) for a blurred mask value.
    static std::uint8_t glowAlpha(std::uint8_t blurred, const GlowFilter& glow);

    struct Twin {
        TextureDataPtr data;  // region size plus `padX` / `padY` pixels on every side
        int padX = 0, padY = 0;
    };
    // The glow twin of `region` (pixels of `source`); radii in pixels of the
    // source. Cached; empty when the region is empty.
    static Twin twin(const TextureDataPtr& source, const SDL_Rect& region, const GlowFilter& glow, float rx,
                     float ry);

    // Forgets the twins of parts of `source` that meet `rect` (pixels there
    // were written anew).
    static void forget(const TextureData* source, const SDL_Rect& rect);

    static std::size_t cacheSize();
    static void clearCache();
};

}  // namespace eng
