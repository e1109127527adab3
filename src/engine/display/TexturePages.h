#pragma once
// Shared pages of pixels. Bitmaps that are drawn side by side (the atlases
// the play shows at once, the small bakes of a stage) are copied into a few
// large bitmaps, so that the renderer draws pictures of several of them in
// one call instead of one call each.
//
// A page is WIDTH pixels wide and grows downwards as places are taken, up
// to MAX_HEIGHT; then a new page is begun. Each place has a ring of BORDER
// pixels around it that repeat its edge pixels, so that a filtered picture
// at the place's edge samples what it would at the edge of a bitmap of its
// own. A place is held by its lease: once the last holder lets the lease go
// the place is free for the next bitmap of a size that fits it (a set of
// atlases released and loaded again takes its old places). Nothing is ever
// drawn from a free place, since a picture that shows it holds the lease.

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/TextureData.h"

namespace eng {

class TexturePages {
public:
    static constexpr int WIDTH = 2048;       // pixels; what every renderer of the phones takes
    static constexpr int MAX_HEIGHT = 2048;
    static constexpr int BORDER = 1;

    // `growStep`: the page grows by at least this many rows at a time.
    explicit TexturePages(int width = WIDTH, int maxHeight = MAX_HEIGHT, int growStep = 64);
    ~TexturePages();
    TexturePages(const TexturePages&) = delete;
    TexturePages& operator=(const TexturePages&) = delete;

    struct Place {
        TextureDataPtr page;
        SDL_Rect rect;                       // where the pixels now are, in pixels of the page
        std::shared_ptr<const void> lease;   // holds the place
    };
    // Whether a bitmap of w x h pixels can have a place: no side longer than
    // half a page (a larger one keeps a bitmap of its own, since what it left
    // of a page would mostly go unused).
    bool fits(int w, int h) const;
    // Copies `pixels` (ARGB8888) into a page; nothing when it does not fit
    // or no page can be made. Without `mayGrow` only into the room the
    // pages have now: no page grows and none is begun.
    std::optional<Place> place(const SDL_Surface* pixels, bool mayGrow = true);

    // The pages begun so far.
    std::vector<TextureDataPtr> pages() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

using TexturePagesPtr = std::shared_ptr<TexturePages>;

}  // namespace eng
