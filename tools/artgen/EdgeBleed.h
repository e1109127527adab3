#pragma once
// Keeps scaled and turned sprites free of dark fringes. The game filters its
// textures linearly with straight alpha, so the colour of a see-through pixel
// beside a sprite's edge is mixed into that edge: black there shows as a dark
// rim. Two steps on a page in straight RGBA:
//  - bleedColour: see-through pixels next to visible ones take the average
//    colour of their visible neighbours (their alpha stays 0);
//  - extrudeEdges: a picture's outermost rows and columns are copied one
//    pixel out into the gap around its slot, so a sample at the slot's border
//    finds the picture's own pixels instead of the page's empty gap.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// A page in straight (not premultiplied) RGBA, 4 bytes a pixel, row by row.
struct RgbaPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

struct SlotRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The straight RGBA pixels of a cairo ARGB32 (premultiplied) image surface.
RgbaPage straightFromCairo(cairo_surface_t* surface);

// Fills the colour of see-through pixels inside `slot` from their visible
// 8-neighbours, `passes` rings deep (each pass reaches one pixel further).
void bleedColour(RgbaPage& page, const SlotRect& slot, int passes);

// Copies the slot's border pixels (colour and alpha) one pixel outwards on
// every side that lies within the page; corners take the corner pixel.
void extrudeEdges(RgbaPage& page, const SlotRect& slot);

// Writes the page as an 8-bit RGBA PNG; false when the file cannot be written.
bool writeRgbaPng(const RgbaPage& page, const char* path);

}  // namespace art
