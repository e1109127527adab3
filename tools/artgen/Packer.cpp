/*
 * Chooses a page by trial: pack() lists the side pairs that could hold the pictures, sorts them by
 * preference and returns the first one that tryPage() can really fill. Sizes go in and positions
 * come out in the same order.
 */
#include "Packer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace art {

std::vector<int> Packer::pageSides() const {
    std::vector<int> sides;
    // Steps stay whole because p starts at 16. With maxSide_ 100 the last sides are 64, 80 and 96;
    // 112 is dropped.
    for (int p = 16; p <= maxSide_; p *= 2) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int side = p + p / 4 * quarter;
            if (side <= maxSide_) sides.push_back(side);
        }
    }
    return sides;
}

std::optional<PageLayout> Packer::tryPage(const std::vector<Size>& sizes, int width, int height) const {
    // Every rectangle carries its padding on the right and bottom; the page
    // gets the same margin, so the last picture may touch the page edge.
    std::vector<stbrp_rect> rects(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].width + padding_;
        rects[i].h = sizes[i].height + padding_;
    }
    // One node per column of the padded target lets stb_rect_pack place at single-pixel steps.
    // With padding 2, two pictures 31 wide fill a 64 page: 33 + 33 = 64 + 2.
    std::vector<stbrp_node> nodes(static_cast<size_t>(width + padding_));
    stbrp_context context;
    stbrp_init_target(&context, width + padding_, height + padding_, nodes.data(), static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return std::nullopt;
    PageLayout layout{width, height, std::vector<Position>(sizes.size())};
    for (const stbrp_rect& r : rects) layout.positions[static_cast<size_t>(r.id)] = {r.x, r.y};
    return layout;
}

std::optional<PageLayout> Packer::pack(const std::vector<Size>& sizes) const {
    long long area = 0;
    int widest = 0;
    int tallest = 0;
    for (const Size& s : sizes) {
        area += static_cast<long long>(s.width + padding_) * (s.height + padding_);
        widest = std::max(widest, s.width);
        tallest = std::max(tallest, s.height);
    }
    struct Candidate {
        int width;
        int height;
    };
    std::vector<Candidate> candidates;
    const std::vector<int> sides = pageSides();
    for (int w : sides) {
        for (int h : sides) {
            if (w < widest || h < tallest) continue;
            // Enough area is necessary but not sufficient, so this merely spares hopeless packing
            // attempts.
            if (static_cast<long long>(w + padding_) * (h + padding_) < area) continue;
            candidates.push_back({w, h});
        }
    }
    // Equal areas prefer the squarer page, then the wider: 64 x 64 comes before 128 x 32, which
    // comes before 32 x 128.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::make_tuple(static_cast<long long>(a.width) * a.height, std::abs(a.width - a.height), -a.width) <
               std::make_tuple(static_cast<long long>(b.width) * b.height, std::abs(b.width - b.height), -b.width);
    });
    for (const Candidate& c : candidates) {
        if (auto layout = tryPage(sizes, c.width, c.height)) return layout;
    }
    return std::nullopt;
}

}  // namespace art
