/*
 * Turns a cairo drawing into straight RGBA, gives transparent pixels a usable colour, copies slot
 * borders outwards and writes the page as a PNG. The steps work on one RgbaPage through at(),
 * which checks no bounds, so a slot must lie inside its page. bleedColour belongs before
 * extrudeEdges: the latter copies whole pixels, so border pixels that are still see-through then
 * carry their filled colour along.
 */
#include "EdgeBleed.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace art {

RgbaPage straightFromCairo(cairo_surface_t* surface) {
    // Cairo may hold back drawing; the flush finishes it before the bytes are read directly.
    cairo_surface_flush(surface);
    RgbaPage page;
    page.width = cairo_image_surface_get_width(surface);
    page.height = cairo_image_surface_get_height(surface);
    page.pixels.resize(static_cast<size_t>(page.width) * page.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < page.height; ++y) {
        // Rows lie stride bytes apart, which can be more than width * 4. A pixel is one
        // native-endian word with alpha on top, hence the shifts below.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < page.width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* out = page.at(x, y);
            out[3] = static_cast<std::uint8_t>(a);
            // Without this branch the division below would be by zero.
            if (a == 0) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
                // Undoes the premultiplication, rounding to nearest: v = 64 at a = 128 gives
                // (16320 + 64) / 128 = 128. The cap holds if v exceeds a.
                out[c] = static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            }
        }
    }
    return page;
}

void bleedColour(RgbaPage& page, const SlotRect& slot, int passes) {
    const int w = slot.width;
    const int h = slot.height;
    if (w <= 0 || h <= 0) return;
    // 1 where a pixel's colour counts: visible, or filled by an earlier pass.
    std::vector<std::uint8_t> known(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) known[static_cast<size_t>(y) * w + x] = page.at(slot.x + x, slot.y + y)[3] > 0;
    // A pass reads `known` and marks in `next`, so a pixel filled now becomes a source only in the
    // following pass. With one array the colour would run across the slot in scan order.
    std::vector<std::uint8_t> next = known;
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                unsigned sum[3] = {0, 0, 0};
                unsigned count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        // Neighbours beyond the slot are left out, so no other picture's colour
                        // gets in.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx])
                            continue;
                        const std::uint8_t* n = page.at(slot.x + nx, slot.y + ny);
                        for (int c = 0; c < 3; ++c) sum[c] += n[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                std::uint8_t* p = page.at(slot.x + x, slot.y + y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
                next[static_cast<size_t>(y) * w + x] = 1;
                changed = true;
            }
        }
        // No pixel was within reach, so further passes would find none either.
        if (!changed) break;
        known = next;
    }
}

void extrudeEdges(RgbaPage& page, const SlotRect& slot) {
    if (slot.width <= 0 || slot.height <= 0) return;
    const int x0 = slot.x;
    const int y0 = slot.y;
    const int x1 = slot.x + slot.width - 1;
    const int y1 = slot.y + slot.height - 1;
    auto copy = [&](int fromX, int fromY, int toX, int toY) {
        // Only the target is checked; a slot touching the page's edge simply has no gap to fill
        // there.
        if (toX < 0 || toY < 0 || toX >= page.width || toY >= page.height) return;
        std::memcpy(page.at(toX, toY), page.at(fromX, fromY), 4);
    };
    for (int x = x0; x <= x1; ++x) {
        copy(x, y0, x, y0 - 1);
        copy(x, y1, x, y1 + 1);
    }
    for (int y = y0; y <= y1; ++y) {
        copy(x0, y, x0 - 1, y);
        copy(x1, y, x1 + 1, y);
    }
    copy(x0, y0, x0 - 1, y0 - 1);
    copy(x1, y0, x1 + 1, y0 - 1);
    copy(x0, y1, x0 - 1, y1 + 1);
    copy(x1, y1, x1 + 1, y1 + 1);
}

bool writeRgbaPng(const RgbaPage& page, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    // libpng's default error handling jumps back here, so cleanup for all the write calls below
    // sits in this branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // Quick compression: the pages are written on every build.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < page.height; ++y) png_write_row(png, page.at(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so its result counts too.
    return std::fclose(file) == 0;
}

}  // namespace art
