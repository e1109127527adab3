#pragma once
// A contact sheet: every picture of one atlas (or of the loose bitmaps) laid
// out on a checkerboard with its name and size under it, so the whole set can
// be judged at a glance. Tiny pictures are enlarged, huge ones reduced, and
// repeating fills are shown tiled 2 x 2 so that any seam shows.

#include "Art.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

class ContactSheet {
public:
    struct Item {
        const Picture* picture;
        cairo_surface_t* surface;  // the drawn picture, owned by the caller
    };

    // Writes the sheet as a PNG; `title` heads it. Throws on a write failure.
    static void write(const std::string& path, const std::string& title, const std::vector<Item>& items);
};

}  // namespace art
