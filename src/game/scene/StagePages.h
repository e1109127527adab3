#pragma once
// Geometry of the stage-select pages: where the leaf of each stage sits, which
// page a released drag settles on, and which stages are open.

#include <cstddef>
#include <functional>
#include <optional>

// Place of one stage leaf: page, column and row on the page, and its centre in
// the leaf layer (page p lies 480 x p to the right of page 0).
struct LeafPlace {
    unsigned page = 0, column = 0, row = 0;
    float x = 0, y = 0;
};

namespace StagePages {
inline constexpr unsigned PAGE_STAGE = 12;     // leaves a page
inline constexpr unsigned COLUMNS = 3;
inline constexpr unsigned PAGE_COUNT = 4;
inline constexpr float PAGE_WIDTH = 480;        // offset between pages
inline constexpr float LEAF_X = 105, LEAF_DX = 134;
inline constexpr float LEAF_Y = 200, LEAF_DY = 141;
}  // namespace StagePages

// The leaf of stage `stage` (1-based).
LeafPlace leafPlace(unsigned stage);

// The page a released leaf layer settles on from its horizontal offset: the
// page it has passed, or the next one once more than half of it is shown;
// clamped to the pages that exist.
unsigned snapPage(float offset, unsigned pageCount = StagePages::PAGE_COUNT);

// The layer offset that shows `page`.
inline float pageOffset(unsigned page) { return -StagePages::PAGE_WIDTH * static_cast<float>(page); }

// Stage 1 is always open; a later stage opens once the one before it is
// cleared. `cleared` takes a stage index from 0.
bool isStageUnlocked(unsigned stage, const std::function<bool(unsigned index)>& cleared);

// The offer an ad box shows: index = whole part of (random x count); none when
// there is no offer or the drawn one has an empty title. `random` is in [0, 1).
std::optional<std::size_t> pickOffer(std::size_t count, double random,
                                     const std::function<bool(std::size_t index)>& hasTitle);
