/*
 * Stateless arithmetic for a paged tile grid and for the count of slots: tile places and pages
 * come from an index, a tile count or a grid offset, with results held to range.
 */
#include "scene/SkinGrid.h"

#include <algorithm>
#include <cmath>

using namespace SkinGrid;

TilePlace tilePlace(unsigned index, float shift) {
    TilePlace p;
    p.page = index / PAGE_TILES;
    p.column = index % COLUMNS;
    p.row = (index % PAGE_TILES) / COLUMNS;
    // Index 17 with shift 32 falls on page 1, column 2, row 1, so x = 104 x 3 + 480 + 32 = 824.
    p.x = TILE_DX * static_cast<float>(p.column + 1) + PAGE_WIDTH * static_cast<float>(p.page) + shift;
    p.y = TILE_TOP + TILE_DY * static_cast<float>(p.row);
    return p;
}

float skinTileShift(float width) { return width > 64 ? width / 4 : width / 2; }

unsigned lastPage(std::size_t tiles) { return tiles == 0 ? 0 : static_cast<unsigned>((tiles - 1) / PAGE_TILES); }

unsigned skinSnapPage(float offset, unsigned last) {
    // An offset of -240 gives 480 / 480 = page 1, while -239 still gives page 0.
    const double page = std::floor((DRAG_OVERSHOOT - static_cast<double>(offset)) / PAGE_WIDTH);
    if (!(page > 0)) return 0;  // also a grid pulled right of page 0, and NaN
    return page >= last ? last : static_cast<unsigned>(page);
}

float clampGridOffset(float offset, unsigned last) {
    const float low = gridOffset(last) - DRAG_OVERSHOOT;
    if (std::isnan(offset)) return 0;
    return std::clamp(offset, low, DRAG_OVERSHOOT);
}

unsigned slotsShown(unsigned mark, const std::array<unsigned, 4>& frogCount, unsigned maxSlots) {
    unsigned reached = 0;
    while (reached < frogCount.size() && frogCount[reached] <= mark) ++reached;
    return std::min(1 + reached, std::max(maxSlots, 1u));
}
