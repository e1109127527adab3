#include "engine/display/TexturePages.h"

#include "engine/display/GlowBaker.h"

#include <algorithm>
#include <cstring>

namespace eng {

struct TexturePages::State {
    // Free space is kept as the largest free rectangles (they may overlap
    // one another); a place is cut out of every one it meets, and when one is
    // given back they are worked out again from the places held, so that
    // room given back in pieces is whole again. The page's pixels reach down
    // only as far as the lowest place taken.
    struct Page {
        TextureDataPtr data;
        std::vector<SDL_Rect> free;
        std::vector<SDL_Rect> held;  // with their rings
    };
    int width, maxHeight, growStep;
    std::vector<std::unique_ptr<Page>> pages;

    static bool contains(const SDL_Rect& a, const SDL_Rect& b) {
        return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
    }

    // Takes `r` out of the free space.
    static void cut(Page& p, const SDL_Rect& r) {
        std::vector<SDL_Rect> next;
        for (const SDL_Rect& f : p.free) {
            if (!SDL_HasIntersection(&f, &r)) {
                next.push_back(f);
                continue;
            }
            // What is left of f on each side of r.
            if (r.x > f.x) next.push_back({f.x, f.y, r.x - f.x, f.h});
            if (r.x + r.w < f.x + f.w) next.push_back({r.x + r.w, f.y, f.x + f.w - r.x - r.w, f.h});
            if (r.y > f.y) next.push_back({f.x, f.y, f.w, r.y - f.y});
            if (r.y + r.h < f.y + f.h) next.push_back({f.x, r.y + r.h, f.w, f.y + f.h - r.y - r.h});
        }
        p.free.clear();
        prune(next, p.free);
    }

    // Keeps the rectangles of `in` that no other one contains.
    static void prune(const std::vector<SDL_Rect>& in, std::vector<SDL_Rect>& out) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            bool inside = false;
            for (std::size_t k = 0; k < in.size() && !inside; ++k)
                inside = k != i && contains(in[k], in[i]) && (!contains(in[i], in[k]) || k < i);
            if (!inside) out.push_back(in[i]);
        }
    }

    // A place of w x h (borders included) in page p, as high up as can be
    // (then as far left): the page stays short. Grows the pixels when
    // needed; false when it does not fit.
    bool take(Page& p, int w, int h, bool mayGrow, SDL_Rect& out) {
        const SDL_Rect* best = nullptr;
        for (const SDL_Rect& f : p.free)
            if (f.w >= w && f.h >= h && (mayGrow || f.y + h <= p.data->height()) &&
                (!best || f.y < best->y || (f.y == best->y && f.x < best->x)))
                best = &f;
        if (!best) return false;
        out = SDL_Rect{best->x, best->y, w, h};
        const int bottom = out.y + h;
        if (bottom > p.data->height()) {
            const int grown = std::min(maxHeight, std::max(bottom, p.data->height() + growStep));
            if (!p.data->grow(grown)) return false;
        }
        cut(p, out);
        p.held.push_back(out);
        return true;
    }

    void giveBack(Page* page, const SDL_Rect& r) {
        auto& held = page->held;
        held.erase(std::find_if(held.begin(), held.end(), [&](const SDL_Rect& h) { return SDL_RectEquals(&h, &r); }));
        if (held.empty()) {
            // Nothing is placed on it any more: the page goes (its pixels with
            // the last picture that still holds it).
            pages.erase(std::remove_if(pages.begin(), pages.end(), [&](const auto& p) { return p.get() == page; }),
                        pages.end());
            return;
        }
        page->free.assign(1, SDL_Rect{0, 0, width, maxHeight});
        for (const SDL_Rect& h : held) cut(*page, h);
    }
};

TexturePages::TexturePages(int width, int maxHeight, int growStep)
    : state_(std::make_shared<State>(State{std::max(1, width), std::max(1, maxHeight), std::max(1, growStep), {}})) {}

TexturePages::~TexturePages() = default;

bool TexturePages::fits(int w, int h) const {
    const int side = std::min(state_->width, state_->maxHeight) / 2;
    return w > 0 && h > 0 && w <= side && h <= side;
}

std::optional<TexturePages::Place> TexturePages::place(const SDL_Surface* pixels, bool mayGrow) {
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || !fits(pixels->w, pixels->h)) return std::nullopt;
    const int w = pixels->w + 2 * BORDER, h = pixels->h + 2 * BORDER;
    State& s = *state_;
    State::Page* page = nullptr;
    SDL_Rect at{};
    for (auto& p : s.pages)
        if (s.take(*p, w, h, mayGrow, at)) {
            page = p.get();
            break;
        }
    if (!page && !mayGrow) return std::nullopt;
    if (!page) {
        auto fresh = std::make_unique<State::Page>();
        fresh->data = TextureData::solid(s.width, std::min(s.maxHeight, std::max(h, s.growStep)), 0);
        if (!fresh->data) return std::nullopt;
        fresh->free.push_back({0, 0, s.width, s.maxHeight});
        if (!s.take(*fresh, w, h, true, at)) return std::nullopt;
        page = fresh.get();
        s.pages.push_back(std::move(fresh));
    }

    // The pixels, then the border ring repeating their edges.
    SDL_Surface* dst = page->data->surface();
    auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + y * dst->pitch); };
    const int x0 = at.x + BORDER, y0 = at.y + BORDER;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels->pixels) +
                                                                 y * pixels->pitch);
        std::uint32_t* out = row(y0 + y);
        std::memcpy(out + x0, src, static_cast<std::size_t>(pixels->w) * 4);
        for (int b = 1; b <= BORDER; ++b) out[x0 - b] = src[0], out[x0 + pixels->w - 1 + b] = src[pixels->w - 1];
    }
    for (int b = 1; b <= BORDER; ++b) {
        std::memcpy(row(y0 - b) + at.x, row(y0) + at.x, static_cast<std::size_t>(w) * 4);
        std::memcpy(row(y0 + pixels->h - 1 + b) + at.x, row(y0 + pixels->h - 1) + at.x, static_cast<std::size_t>(w) * 4);
    }
    page->data->updated(at);
    GlowBaker::forget(page->data.get(), at);  // a glow of what stood here before

    std::weak_ptr<State> weak = state_;
    std::shared_ptr<const void> lease(page->data.get(), [weak, page, at](const void*) {
        if (auto state = weak.lock()) state->giveBack(page, at);
    });
    return Place{page->data, SDL_Rect{x0, y0, pixels->w, pixels->h}, std::move(lease)};
}

std::vector<TextureDataPtr> TexturePages::pages() const {
    std::vector<TextureDataPtr> out;
    for (const auto& p : state_->pages) out.push_back(p->data);
    return out;
}

}  // namespace eng
