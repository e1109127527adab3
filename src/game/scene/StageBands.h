#pragma once
// The border bands that frame the stage rectangle with the wall pattern, 128
// px wide on every side: pure geometry (stage pixels, rectangles as x, y,
// width, height).

#include <array>
#include <optional>

#include "engine/core/Geometry.h"

struct StageBand {
    std::optional<eng::Rectangle> clip;  // the band's container clip, when it has one
    eng::Rectangle rect;                 // the filled rectangle
};

// In drawing order: the top band and the left band (one shape, unclipped),
// the bottom band and the right band (each in a clipped container).
std::array<StageBand, 4> stageBands(unsigned width, unsigned height);

// What each band shows: its rectangle cut by its clip. They do not overlap,
// so one shape holds all four (one picture, one draw call).
std::array<eng::Rectangle, 4> visibleBands(unsigned width, unsigned height);
