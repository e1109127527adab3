/*
 * Lays already drawn pictures out on one sheet and writes it as a PNG. measure() first settles
 * each picture's scale, repeat count and cell size; write() then flows the cells into rows, which
 * gives the sheet's height, and only after that creates the surface and paints. The cells point
 * into the caller's items and do not own the surfaces, so both must stay alive until write()
 * returns.
 */
#include "ContactSheet.h"

#include "Style.h"
#include "Surface.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kMargin = 16;
// Must hold both text lines under a picture, which end 31 px below it.
constexpr int kLabelHeight = 34;
constexpr int kTitleHeight = 48;
constexpr double kLargestWide = 1200;  // a picture (or 2 x 2 tiling) is shown at most this wide
constexpr double kLargestHigh = 800;   // and this high
constexpr double kSmallest = 128;  // and enlarged (whole steps, up to 4 x) towards this size

struct Cell {
    // Points at the element of the caller's vector, which is why measure takes its argument by
    // reference and the loop in write does not copy.
    const ContactSheet::Item* item;
    double scale;
    int repeat;  // 2 for tiled pictures
    int width;   // of the cell
    int height;  // picture part
    int x = 0;
    int y = 0;
};

Cell measure(const ContactSheet::Item& item) {
    const Picture& p = *item.picture;
    const int repeat = p.tiles ? 2 : 1;
    const double w = p.width * repeat;
    const double h = p.height * repeat;
    double scale = 1;
    const double side = std::max(w, h);
    // Whole steps keep enlarged pixels equal in size: a side of 50 gives floor(2.56) = 2, and a
    // side of 20 gives 6, cut to 4.
    if (side < kSmallest) scale = std::min(4.0, std::floor(kSmallest / side));
    // The smaller ratio keeps the proportions and meets both limits: 2048 x 1024 gives 0.586 and
    // 0.781, so it is shown at 1200 x 600.
    if (w > kLargestWide || h > kLargestHigh) scale = std::min(kLargestWide / w, kLargestHigh / h);
    const int shownW = static_cast<int>(std::ceil(w * scale));
    const int shownH = static_cast<int>(std::ceil(h * scale));
    // At least 140 wide, so that small pictures leave room for their captions. x and y stay 0
    // until the layout in write.
    return {&item, scale, repeat, std::max(shownW, 140), shownH};
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Mid greys, so that both white and dark pictures show.
    style::setColor(cr, 0xB4B4B4);
    cairo_paint(cr);
    style::setColor(cr, 0x9A9A9A);
    constexpr int square = 8;
    for (int j = 0; j * square < h; ++j)
        for (int i = (j % 2); i * square < w; i += 2) cairo_rectangle(cr, x + i * square, y + j * square, square, square);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void ContactSheet::write(const std::string& path, const std::string& title, const std::vector<Item>& items) {
    std::vector<Cell> cells;
    cells.reserve(items.size());
    for (const Item& item : items) cells.push_back(measure(item));

    // Flow the cells into rows.
    int x = kMargin;
    int y = kTitleHeight;
    int rowHeight = 0;
    for (Cell& c : cells) {
        // The second condition keeps a cell that is first in its row from wrapping again and
        // leaving an empty row. Cells of 140 px go nine to a row.
        if (x + c.width + kMargin > kSheetWidth && x > kMargin) {
            x = kMargin;
            y += rowHeight + kLabelHeight + kMargin;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += c.width + kMargin;
        rowHeight = std::max(rowHeight, c.height);
    }
    // Adds the last row, which no wrap has closed. Without items this is 98 px, a sheet with just
    // the title.
    const int height = y + rowHeight + kLabelHeight + kMargin;

    SurfacePtr sheet = makeSurface(kSheetWidth, height);
    ContextPtr cr(cairo_create(sheet.get()));
    style::setColor(cr.get(), 0x4F5963);
    cairo_paint(cr.get());
    style::text(cr.get(), title, kMargin, 8, kSheetWidth - 2 * kMargin, kTitleHeight - 16, 28, 0xFFFFFF);

    for (const Cell& c : cells) {
        const Picture& p = *c.item->picture;
        const double shownW = p.width * c.repeat * c.scale;
        const double shownH = p.height * c.repeat * c.scale;
        const double left = c.x + (c.width - shownW) / 2;
        // Drawn before the scaling below, so its squares stay 8 px whatever the picture's scale.
        checkerboard(cr.get(), left, c.y, shownW, shownH);
        cairo_save(cr.get());
        cairo_translate(cr.get(), left, c.y);
        cairo_scale(cr.get(), c.scale, c.scale);
        for (int j = 0; j < c.repeat; ++j) {
            for (int i = 0; i < c.repeat; ++i) {
                cairo_set_source_surface(cr.get(), c.item->surface, i * p.width, j * p.height);
                // The filter belongs to the source pattern, which the line above replaces on each
                // pass, so it must be set again each time. Nearest keeps enlarged pixels sharp.
                cairo_pattern_set_filter(cairo_get_source(cr.get()),
                                         c.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
                cairo_rectangle(cr.get(), i * p.width, j * p.height, p.width, p.height);
                cairo_fill(cr.get());
            }
        }
        cairo_restore(cr.get());
        std::string caption = std::to_string(p.width) + " x " + std::to_string(p.height);
        if (c.repeat > 1) caption += ", tiled 2 x 2";
        if (c.scale != 1) {
            char buf[32];
            std::snprintf(buf, sizeof buf, ", shown x%.2g", c.scale);
            caption += buf;
        }
        style::text(cr.get(), p.name, c.x, c.y + c.height + 2, c.width, 16, 15, 0xFFFFFF);
        style::text(cr.get(), caption, c.x, c.y + c.height + 19, c.width, 12, 11, 0xC8D0D8);
    }
    if (cairo_surface_write_to_png(sheet.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace art
