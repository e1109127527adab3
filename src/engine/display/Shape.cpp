#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>

#include "engine/display/BakedPicture.h"

namespace eng {

Rectangle Shape::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds(graphics_.bounds());
}

std::vector<Graphics::Tile> Shape::tiles() const {
    std::vector<Graphics::Tile> out;
    for (const Cell& c : cells_)
        if (c.data) out.push_back({c.data, c.area});
    return out;
}

double Shape::bakedPixels() const {
    double n = 0;
    for (const Cell& c : cells_)
        if (c.data) n += static_cast<double>(c.pixels.w) * c.pixels.h;
    return n;
}

std::vector<SDL_Rect> Shape::layout(float scale) const {
    std::vector<SDL_Rect> out;
    for (SDL_Rect r : graphics_.tileGrid(scale, TILE_WIDTH, TILE_HEIGHT)) {
        if (coveredArea) {
            // A tile that the covered part cuts across a whole side keeps only
            // the rest (in whole pixels, the cut moved into the covered part).
            const float cl = coveredArea->x * scale, ct = coveredArea->y * scale;
            const float cr = coveredArea->right() * scale, cb = coveredArea->bottom() * scale;
            const int left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
            int l = left, t = top, rr = right, b = bottom;
            if (cl <= left && cr >= right) {  // across the whole width
                if (ct <= top && cb > top) t = std::min(bottom, static_cast<int>(std::floor(cb)));
                if (cb >= bottom && ct < bottom) b = std::max(top, static_cast<int>(std::ceil(ct)));
            }
            if (ct <= top && cb >= bottom) {  // across the whole height
                if (cl <= left && cr > left) l = std::min(right, static_cast<int>(std::floor(cr)));
                if (cr >= right && cl < right) rr = std::max(left, static_cast<int>(std::ceil(cl)));
            }
            if (rr <= l || b <= t) continue;  // wholly covered
            r = SDL_Rect{l, t, rr - l, b - t};
        }
        out.push_back(r);
    }
    return out;
}

double Shape::pixelsAt(float scale) const {
    // The parts in device pixels, widened by the pixel antialiasing may touch.
    std::vector<SDL_Rect> parts;
    for (const Rectangle& p : graphics_.partBounds()) {
        const int l = static_cast<int>(std::floor(p.x * scale)) - 1, t = static_cast<int>(std::floor(p.y * scale)) - 1;
        const int r = static_cast<int>(std::ceil(p.right() * scale)) + 1;
        const int b = static_cast<int>(std::ceil(p.bottom() * scale)) + 1;
        parts.push_back(SDL_Rect{l, t, r - l, b - t});
    }
    double n = 0;
    for (const SDL_Rect& tile : layout(scale)) {
        // What the parts put on the tile: the box around their pieces in it.
        bool any = false;
        int l = 0, t = 0, r = 0, b = 0;
        for (const SDL_Rect& p : parts) {
            SDL_Rect in{};
            if (!SDL_IntersectRect(&p, &tile, &in)) continue;
            if (!any) l = in.x, t = in.y, r = in.x + in.w, b = in.y + in.h, any = true;
            l = std::min(l, in.x), t = std::min(t, in.y);
            r = std::max(r, in.x + in.w), b = std::max(b, in.y + in.h);
        }
        if (any) n += static_cast<double>(r - l) * (b - t);
    }
    return n;
}

void Shape::layOut(float scale) {
    cells_.clear();
    for (const SDL_Rect& r : layout(scale)) {
        Cell c;
        c.pixels = r;
        c.area = Rectangle(r.x / scale, r.y / scale, r.w / scale, r.h / scale);
        cells_.push_back(std::move(c));
    }
    bakedVersion_ = graphics_.version();
    bakedScale_ = scale;
}

void Shape::bake(Cell& cell, Renderer& renderer) {
    SDL_Rect content{};
    cell.data = graphics_.bakeTile(bakedScale_, cell.pixels, &content);
    if (cell.data) {
        // Only what has anything on it is kept (a tile baked again, after
        // its GPU copy was lost, gives the same part).
        cell.data->releasePixelsOnUpload();
        cell.data->gpuTexture(renderer.sdl());  // now, even if the part on screen is all covered
        cell.pixels = content;
        const float s = bakedScale_;
        cell.area = Rectangle(content.x / s, content.y / s, content.w / s, content.h / s);
    }
    cell.baked = true;
}

namespace {
bool inside(const Rectangle& r, const Rectangle& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() && r.bottom() <= outer.bottom();
}
}  // namespace

void Shape::drawCell(Renderer& renderer, const Cell& cell, const Matrix& m, float alpha) {
    const Rectangle& a = cell.area;
    const Rectangle hidden = coveredArea ? a.intersection(*coveredArea) : Rectangle();
    if (hidden.isEmpty()) {
        BakedPicture::draw(renderer, cell.data.get(), m, a, alpha, blendMode);
        return;
    }
    // The cell less the covered part: up to four bands (above, below, left,
    // right of it), cut on whole texels so that each is a plain piece of the
    // bitmap. The cuts move inwards into the covered part, never out of it.
    // (A hair past a texel counts as on it: float noise must not leave slivers.)
    const float s = bakedScale_;
    auto up = [&](float v, float from) { return std::ceil((v - from) * s - 1e-2f) / s + from; };
    auto down = [&](float v, float from) { return std::floor((v - from) * s + 1e-2f) / s + from; };
    const float hx0 = up(hidden.x, a.x), hy0 = up(hidden.y, a.y);
    const float hx1 = down(hidden.right(), a.x), hy1 = down(hidden.bottom(), a.y);
    if (hx1 <= hx0 || hy1 <= hy0) {
        BakedPicture::draw(renderer, cell.data.get(), m, a, alpha, blendMode);
        return;
    }
    const Rectangle bands[4] = {
        {a.x, a.y, a.width, hy0 - a.y},
        {a.x, hy1, a.width, a.bottom() - hy1},
        {a.x, hy0, hx0 - a.x, hy1 - hy0},
        {hx1, hy0, a.right() - hx1, hy1 - hy0},
    };
    for (const Rectangle& b : bands)
        if (b.width > 0 && b.height > 0) BakedPicture::drawPart(renderer, cell.data.get(), m, a, b, alpha, blendMode);
}

void Shape::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    if (graphics_.isEmpty()) {
        cells_.clear();
        bakedVersion_ = graphics_.version();
        return;
    }
    const Rectangle& visible = ctx.renderer.visibleArea();
    // What of the drawing meets the screen, in local units.
    const Rectangle bounds = graphics_.bounds();
    const Rectangle seen = toDevice.inverted().transformBounds(visible).intersection(
        Rectangle(bounds.x - 2, bounds.y - 2, bounds.width + 4, bounds.height + 4));
    if (seen.isEmpty()) return;
    // What shows on screen at once stays within the pixel budget. Once it
    // would not, the shape bakes at a scale at which all of it would fit, so
    // that a zoom out does not bake again at every step.
    auto within = [](float area) { return std::sqrt(MAX_PIXELS / std::max(1.0f, area)); };
    const float budget = within(seen.width * seen.height);
    float scale = BakedPicture::scaleFor(toDevice);
    if (scale > budget) {
        const float all = within((bounds.width + 4) * (bounds.height + 4));
        scale = std::max(BakedPicture::MIN_SCALE, std::floor(all / BakedPicture::SCALE_STEP) * BakedPicture::SCALE_STEP);
    }
    const bool stale = graphics_.version() != bakedVersion_;
    if (stale || scale > bakedScale_ || scale < bakedScale_ / 2 || bakedScale_ > budget) layOut(scale);
    std::vector<Cell*> shown;
    for (Cell& c : cells_) {
        if (coveredArea && inside(c.area, *coveredArea)) continue;
        if (toDevice.transformBounds(c.area).intersection(visible).isEmpty()) continue;
        shown.push_back(&c);
    }
    for (Cell* c : shown) {
        if (c->baked && !(c->data && c->data->lost())) continue;
        // Room for the new bake: tiles out of sight go first.
        const double need = static_cast<double>(c->pixels.w) * c->pixels.h;
        for (Cell& other : cells_) {
            if (bakedPixels() + need <= MAX_PIXELS) break;
            if (other.data && std::find(shown.begin(), shown.end(), &other) == shown.end()) {
                other.data.reset();
                other.baked = false;
            }
        }
        bake(*c, ctx.renderer);
    }
    for (Cell* c : shown)
        if (c->data) drawCell(ctx.renderer, *c, toDevice, parentAlpha * alpha);
    // Over the budget (after the screen has moved on): tiles out of sight go.
    for (Cell& other : cells_) {
        if (bakedPixels() <= MAX_PIXELS) break;
        if (other.data && std::find(shown.begin(), shown.end(), &other) == shown.end()) {
            other.data.reset();
            other.baked = false;
        }
    }
}

}  // namespace eng
