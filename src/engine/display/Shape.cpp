#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Calls `cell` with every tile of the grid at `scale` before the covered part
// is taken off: rows of the whole width cut into overlapping columns, each
// with its column index and its own slice.
template <class CellFn>
void Shape::forEachTile(float scale, CellFn cell) const {
    for (const SDL_Rect& row : graphics_.tileGrid(scale, std::numeric_limits<int>::max() / 2, TILE_HEIGHT)) {
        const int x1 = row.x + row.w;
        for (int k = 0, cx = row.x;; ++k, cx += COLUMN_STEP) {
            const int cx1 = std::min(x1, cx + TILE_WIDTH);
            const bool last = cx1 == x1;
            cell(SDL_Rect{cx, row.y, cx1 - cx, row.h}, k, cx, last ? x1 : cx + COLUMN_STEP);
            if (last) break;
        }
    }
}

std::optional<SDL_Rect> Shape::uncovered(float scale, SDL_Rect r) const {
    if (!coveredArea) return r;
    // A tile that the covered part cuts across a whole side keeps only the
    // rest (in whole pixels, the cut moved into the covered part).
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
    if (rr <= l || b <= t) return std::nullopt;  // wholly covered
    return SDL_Rect{l, t, rr - l, b - t};
}

std::vector<SDL_Rect> Shape::layout(float scale) const {
    // Each tile's own slice: every pixel of the grid once.
    std::vector<SDL_Rect> out;
    forEachTile(scale, [&](SDL_Rect r, int, int sliceX0, int sliceX1) {
        if (auto u = uncovered(scale, SDL_Rect{sliceX0, r.y, sliceX1 - sliceX0, r.h})) out.push_back(*u);
    });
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
    forEachTile(scale, [&](SDL_Rect r, int column, int sliceX0, int sliceX1) {
        const std::optional<SDL_Rect> u = uncovered(scale, r);
        if (!u) return;
        Cell c;
        c.column = column;
        c.columnX0 = r.x, c.columnX1 = r.x + r.w;
        c.sliceX0 = sliceX0, c.sliceX1 = sliceX1;
        c.pixels = *u;
        c.area = Rectangle(u->x / scale, u->y / scale, u->w / scale, u->h / scale);
        cells_.push_back(std::move(c));
    });
    bakedVersion_ = graphics_.version();
    bakedScale_ = scale;
}

void Shape::bake(Cell& cell, Renderer& renderer) {
    SDL_Rect content{};
    cell.data = graphics_.bakeTile(bakedScale_, cell.pixels, &content);
    cell.lease.reset();
    if (cell.data && cells_.size() == 1)
        if (auto place = BakedPicture::toPages(*cell.data)) {
            cell.data = place->page;
            cell.texels = place->rect;
            cell.lease = std::move(place->lease);
        }
    if (cell.data && !cell.lease) {
        cell.texels = SDL_Rect{0, 0, cell.data->width(), cell.data->height()};
        // Only what has anything on it is kept (a tile baked again, after
        // its GPU copy was lost, gives the same part).
        cell.data->releasePixelsOnUpload();
        cell.data->gpuTexture(renderer.sdl());  // now, even if the part on screen is all covered
    }
    if (cell.data) {
        cell.pixels = content;
        const float s = bakedScale_;
        cell.area = Rectangle(content.x / s, content.y / s, content.w / s, content.h / s);
    }
    cell.baked = true;
}

void Shape::drawPiece(Renderer& renderer, const Cell& cell, const Matrix& m, const Rectangle& part, float opacity) {
    BakedPicture::drawPart(renderer, cell.data.get(), cell.texels, m, cell.area, part, opacity, blendMode, !cell.lease);
}

namespace {
bool inside(const Rectangle& r, const Rectangle& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() && r.bottom() <= outer.bottom();
}
}  // namespace

void Shape::drawCell(Renderer& renderer, const Cell& cell, const Matrix& m, float opacity, bool slice) {
    const Rectangle& whole = cell.area;
    Rectangle a = whole;
    if (slice) {
        // Cut on the slice's own pixels, so that slices of two columns meet.
        const float s = bakedScale_;
        a = whole.intersection(Rectangle(cell.sliceX0 / s, whole.y, (cell.sliceX1 - cell.sliceX0) / s, whole.height));
        if (a.isEmpty()) return;
    }
    const Rectangle hidden = coveredArea ? a.intersection(*coveredArea) : Rectangle();
    if (hidden.isEmpty()) {
        drawPiece(renderer, cell, m, a, opacity);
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
        drawPiece(renderer, cell, m, a, opacity);
        return;
    }
    const Rectangle bands[4] = {
        {a.x, a.y, a.width, hy0 - a.y},
        {a.x, hy1, a.width, a.bottom() - hy1},
        {a.x, hy0, hx0 - a.x, hy1 - hy0},
        {hx1, hy0, a.right() - hx1, hy1 - hy0},
    };
    int pieces = 0;  // on screen
    for (const Rectangle& b : bands)
        pieces += b.width > 0 && b.height > 0 && !m.transformBounds(b).intersection(renderer.visibleArea()).isEmpty();
    // A small covered part that would cut what shows of the rest in two or
    // more pieces is drawn over as well, under what covers it: one call.
    if (pieces > 1 && (hx1 - hx0) * (hy1 - hy0) <= a.width * a.height / 4) {
        drawPiece(renderer, cell, m, a, opacity);
        return;
    }
    for (const Rectangle& b : bands)
        if (b.width > 0 && b.height > 0) drawPiece(renderer, cell, m, b, opacity);
}

void Shape::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    if (graphics_.isEmpty()) {
        cells_.clear();
        bakedVersion_ = graphics_.version();
        return;
    }
    const Rectangle& view = ctx.renderer.visibleArea();
    // What of the drawing meets the screen, in local units.
    const Rectangle bounds = graphics_.bounds();
    const Rectangle seen = toDevice.inverted().transformBounds(view).intersection(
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
    // The one column that holds all the width in sight, when there is one.
    const float a = seen.x * bakedScale_, b = seen.right() * bakedScale_;
    int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
    for (const Cell& c : cells_) lo = std::min(lo, c.columnX0), hi = std::max(hi, c.columnX1);
    const float from = std::max(a, static_cast<float>(lo)), to = std::min(b, static_cast<float>(hi));
    int column = -1;
    for (const Cell& c : cells_)
        if (c.columnX0 <= from && to <= c.columnX1) {
            column = c.column;
            break;
        }
    std::vector<Cell*> shown;
    for (Cell& c : cells_) {
        if (column >= 0 && c.column != column) continue;
        if (column < 0 && !(c.sliceX0 < to && from < c.sliceX1)) continue;
        if (coveredArea && inside(c.area, *coveredArea)) continue;
        if (toDevice.transformBounds(c.area).intersection(view).isEmpty()) continue;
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
        if (c->data) drawCell(ctx.renderer, *c, toDevice, parentAlpha * alpha, column < 0);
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
