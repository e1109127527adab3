#pragma once
// Geometry and rules of the skin screen's two grids: where each tile sits on
// its pages of 3 x 4, which page a released drag settles on, how far a drag
// may pull a grid, which tiles the star total opens, and how many frog slots
// the progress mark offers.

#include <array>
#include <cstddef>

namespace SkinGrid {
inline constexpr unsigned PAGE_TILES = 12;   // tiles a page
inline constexpr unsigned COLUMNS = 3;
inline constexpr float PAGE_WIDTH = 480;     // offset between pages
inline constexpr float TILE_DX = 104;        // between columns
inline constexpr float TILE_DY = 128;        // between rows
inline constexpr float TILE_TOP = 800.0f / 3 - 32;  // y of row 0
inline constexpr float EFFECT_D = 32;        // x shift of effect tiles
inline constexpr float DRAG_OVERSHOOT = 240;  // how far past its end pages a grid may be pulled
}  // namespace SkinGrid

// Place of one tile: page, column and row on the page, and its point in the
// grid layer (page p lies 480 x p to the right of page 0).
struct TilePlace {
    unsigned page = 0, column = 0, row = 0;
    float x = 0, y = 0;
};

// The place of tile `index` (from 0, in table order). `shift` is the x shift
// of the tile's point: skinTileShift for skin tiles, SkinGrid::EFFECT_D for
// effect tiles.
TilePlace tilePlace(unsigned index, float shift);

// The x shift of a skin tile of picture width `width`: half of it, or a
// quarter when the picture is wider than 64 units.
float skinTileShift(float width);

// The last page of a grid of `tiles` tiles (0 for an empty grid).
unsigned lastPage(std::size_t tiles);

// The page a released grid settles on from its horizontal offset: the whole
// part of (240 - offset) / 480, so that a grid moved half a page or more goes
// on; clamped to 0 .. lastPage.
unsigned skinSnapPage(float offset, unsigned lastPage);

// A dragged grid's offset kept between -480 x lastPage - 240 and 240.
float clampGridOffset(float offset, unsigned lastPage);

// The grid offset that shows `page`.
inline float gridOffset(unsigned page) { return -SkinGrid::PAGE_WIDTH * static_cast<float>(page); }

// A tile opens once the star total reaches its limit.
inline bool isTileUnlocked(unsigned starCount, unsigned limit) { return starCount >= limit; }

// Frog slots offered for a progress mark: 1 + the number of marks in
// `frogCount` (ascending) that the progress mark has reached, at most
// `maxSlots`.
unsigned slotsShown(unsigned progressMark, const std::array<unsigned, 4>& frogCount, unsigned maxSlots);
