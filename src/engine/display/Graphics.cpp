/*
 * Records drawing calls as a list of commands and later replays that list through cairo into
 * bitmaps. Closed shapes enter through addClosed, lines and curves through drawSegment; both write
 * the same path operations to the open command's fill area and to its outline strokes, and both
 * leave the pen where the next segment starts. Measuring walks these lists for their bounds,
 * tileGrid cuts the bounds into device-pixel tiles, and bakeTile replays the commands for one
 * tile. Cairo works with premultiplied alpha, so PatternSurfaces converts bitmaps on their way in
 * and toTextureData converts the result on its way out.
 */
#include "engine/display/Graphics.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace eng {

namespace {

// Control distance of a cubic quarter circle of radius 1.
constexpr float KAPPA = 0.5522847498f;

// Extremes of a growing box of points.
struct Extent {
    // Until the first point arrives the edges mean nothing; growing from the zeros would pull (0,
    // 0) into the box.
    bool any = false;
    float l = 0, t = 0, r = 0, b = 0;
    // Grows the box by a square of half-width `pad` around the point: (10, 5) alone with a pad of
    // 2 gives 8..12 by 3..7.
    void add(const Point& p, float pad = 0) {
        if (!any) {
            l = p.x - pad; r = p.x + pad; t = p.y - pad; b = p.y + pad;
            any = true;
            return;
        }
        l = std::min(l, p.x - pad); r = std::max(r, p.x + pad);
        t = std::min(t, p.y - pad); b = std::max(b, p.y + pad);
    }
};

// The point of a quadratic curve at t.
Point quadAt(const Point& p0, const Point& c, const Point& p1, float t) {
    const float u = 1 - t;
    return {u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y};
}

// Parameters in (0, 1) where a quadratic curve turns in x or in y.
std::vector<float> quadTurns(const Point& p0, const Point& c, const Point& p1) {
    std::vector<float> ts;
    // The slope on an axis is zero at t = (p0 - c) / (p0 - 2c + p1): x values of 0, 10, 0 give -10
    // / -20 = 0.5. A zero divisor means the axis runs evenly in t and has no single turn.
    const float dx = p0.x - 2 * c.x + p1.x, dy = p0.y - 2 * c.y + p1.y;
    if (dx != 0) ts.push_back((p0.x - c.x) / dx);
    if (dy != 0) ts.push_back((p0.y - c.y) / dy);
    // Turns at or beyond the ends add nothing, as the end points are measured anyway. The negated
    // test drops a NaN as well.
    ts.erase(std::remove_if(ts.begin(), ts.end(), [](float t) { return !(t > 0 && t < 1); }), ts.end());
    return ts;
}

// The bitmaps of the bitmap fills of one bake, as premultiplied cairo surfaces.
class PatternSurfaces {
public:
    PatternSurfaces() = default;
    // The destructor destroys every surface in the map, so a copy would destroy them a second
    // time.
    PatternSurfaces(const PatternSurfaces&) = delete;
    PatternSurfaces& operator=(const PatternSurfaces&) = delete;
    ~PatternSurfaces() {
        for (auto& [key, s] : surfaces_) cairo_surface_destroy(s);
    }

    // The surface stays owned by this object, so callers must not destroy it. A nullptr, for a
    // texture without data or with an empty region, makes bakeTile skip the fill.
    cairo_surface_t* get(const Texture& texture) {
        const TextureData* data = texture.data().get();
        if (!data) return nullptr;
        const Rectangle& r = texture.region();
        const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
        const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
        if (w <= 0 || h <= 0) return nullptr;
        // Textures that cut the same rounded region out of the same bitmap share one surface,
        // converted once per tile.
        const Key key{data, x, y, w, h};
        if (auto it = surfaces_.find(key); it != surfaces_.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        unsigned char* pixels = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int py = 0; py < h; ++py) {
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + py * stride);
            for (int px = 0; px < w; ++px) {
                const std::uint32_t p = data->pixel(x + px, y + py);
                const std::uint32_t a = p >> 24;
                // Multiplies by alpha and divides by 255 with rounding: 200 at alpha 128 gives
                // (25600 + 127) / 255 = 100.
                auto pre = [&](std::uint32_t c) { return (c * a + 127) / 255; };
                row[px] = a << 24 | pre((p >> 16) & 0xFF) << 16 | pre((p >> 8) & 0xFF) << 8 | pre(p & 0xFF);
            }
        }
        // The pixels were written without cairo's knowledge, so it has to be told before it draws
        // from them.
        cairo_surface_mark_dirty(s);
        surfaces_[key] = s;
        return s;
    }

private:
    using Key = std::tuple<const TextureData*, int, int, int, int>;
    std::map<Key, cairo_surface_t*> surfaces_;
};

// Takes the colour unmultiplied, as cairo multiplies by alpha itself. The recording calls store
// alpha as given, so its range is enforced here.
void setColor(cairo_t* cr, std::uint32_t rgb, float alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0f, 1.0f));
}

// Gives every clear pixel of `out` next to a drawn one the mean colour of its
// drawn neighbours (its alpha stays 0); `alphaOf` tells the drawn pixels. A
// straight-alpha bitmap filtered between a drawn pixel and a clear black one
// would darken the drawn colour: a dark hairline along the bitmap's edges,
// seen where a fill meets the same fill beneath it or where two bitmaps of
// one bake meet.
template <class AlphaOf>
void bleedIntoClear(SDL_Surface* out, AlphaOf alphaOf) {
    const int w = out->w, h = out->h;
    auto row = [out](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    };
    // Works in place in any order, because it reads colours only from drawn pixels and writes only
    // to clear ones.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alphaOf(x, y)) continue;
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    if (!alphaOf(nx, ny)) continue;
                    const std::uint32_t q = row(ny)[nx];  // drawn pixels are never rewritten here
                    r += (q >> 16) & 0xFF;
                    g += (q >> 8) & 0xFF;
                    b += q & 0xFF;
                    ++n;
                }
            }
            // The top byte stays 0, so this pixel still counts as clear for its neighbours and
            // colour spreads by one pixel only. Neighbours 0xFFFF0000 and 0xFF0000FF, for example,
            // give 0x007F007F.
            if (n) row(y)[x] = (r / n) << 16 | (g / n) << 8 | (b / n);
        }
    }
}

// The straight-alpha bitmap `out`, its clear edge pixels coloured as their
// drawn neighbours, taken over as a texture.
TextureDataPtr finishBitmap(SDL_Surface* out) {
    bleedIntoClear(out, [out](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(out->pixels) + y * out->pitch)[x] >> 24;
    });
    return TextureData::fromSurface(out);
}

// Turns a bitmap that cairo drew into (premultiplied) into a straight-alpha
// one, in place, and takes it over (its clear edge pixels coloured as their
// drawn neighbours); nullptr when it holds nothing visible.
// With `content`, the bitmap is cut down to the pixels with anything on them,
// and `content` tells where they lie in it.
TextureDataPtr toTextureData(SDL_Surface* s, SDL_Rect* content = nullptr) {
    const int w = s->w, h = s->h;
    auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch); };
    // The box starts inside out, so if no visible pixel turns up it is still inside out after the
    // loop, which the check there catches.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        std::uint32_t* px = row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = px[x], a = p >> 24;
            if (a == 0) {
                px[x] = 0;
                continue;
            }
            left = std::min(left, x), right = std::max(right, x);
            // Rows are visited downwards, so the latest visible row is the bottom without a
            // comparison.
            top = std::min(top, y), bottom = y;
            // Divides the colour by alpha with rounding: 100 at alpha 128 gives (25500 + 64) / 128
            // = 199. The cap keeps a value from spilling into the next channel.
            auto un = [&](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            px[x] = a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
        }
    }
    if (right < left || bottom < top) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    if (!content) return finishBitmap(s);
    *content = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
    // With nothing to cut off, the bitmap is handed on without a copy.
    if (content->w == w && content->h == h) return finishBitmap(s);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, content->w, content->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (cut) {
        // Copied row by row, since the two bitmaps can differ in pitch; `row` still reads the old
        // one, which is freed only afterwards.
        for (int y = 0; y < content->h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(cut->pixels) + y * cut->pitch, row(top + y) + left,
                        static_cast<std::size_t>(content->w) * 4);
    }
    SDL_FreeSurface(s);
    return cut ? finishBitmap(cut) : nullptr;
}

}  // namespace

// --- recording ---

void Graphics::clear() {
    // Resets the line style and the pen too, but the version keeps counting up: starting it again
    // could match a number a shape has already seen.
    commands_.clear();
    open_ = false;
    line_ = {};
    pen_ = {};
    changed();
}

// Affects only what is drawn from now on, since each stroke keeps its own copy of the style. The
// picture itself has not changed, so the version stays as it is.
void Graphics::lineStyle(float thickness, std::uint32_t color, float alpha) {
    if (std::isnan(thickness) || thickness < 0) line_ = {};
    else line_ = {true, thickness, color & 0xFFFFFFu, alpha};
}

// Starts a new command even if the previous fill has no end call; that fill is closed here and
// lies beneath this one.
void Graphics::beginFill(std::uint32_t color, float alpha) {
    finishCommand();
    Command c;
    c.fill.kind = Fill::Solid;
    c.fill.color = color & 0xFFFFFFu;
    c.fill.alpha = alpha;
    commands_.push_back(std::move(c));
    open_ = true;
    changed();
}

void Graphics::beginBitmapFill(TexturePtr bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    finishCommand();
    Command c;
    // Without a bitmap the command keeps the fill kind None, so paths drawn into it leave only
    // their outlines.
    if (bitmap) {
        c.fill.kind = Fill::Bitmap;
        c.fill.bitmap = std::move(bitmap);
        c.fill.matrix = matrix;
        c.fill.repeat = repeat;
        c.fill.smooth = smooth;
    }
    commands_.push_back(std::move(c));
    open_ = true;
    changed();
}

// Nothing is added here: the next drawing call finds no open command and lets current() begin one
// without a fill.
void Graphics::endFill() { finishCommand(); }

void Graphics::finishCommand() { open_ = false; }

// The reference points into `commands_`, so it holds only until another command is added or the
// list is cleared.
Graphics::Command& Graphics::current() {
    if (!open_) {
        commands_.emplace_back();  // outlines without a fill
        open_ = true;
    }
    return commands_.back();
}

// Records no operation. The Move is written when a segment is drawn from here, so several moves in
// a row leave no trace.
void Graphics::moveTo(float x, float y) { pen_ = {x, y}; }

bool Graphics::endPoint(const PathOp& op, Point& out) {
    switch (op.kind) {
        case PathOp::Move:
        case PathOp::Line: out = op.p1; return true;
        case PathOp::Quad: out = op.p2; return true;
        case PathOp::Cubic: out = op.p3; return true;
        case PathOp::Close: break;
    }
    return false;
}

void Graphics::strokeSegment(const PathOp& op) {
    Command& c = current();
    Point last;
    // A segment joins the last stroke only when it starts where that one ended and has the same
    // style, so that cairo draws a join rather than two caps. After a closed shape endPoint fails
    // and a new stroke begins. Reading `ops.back()` needs a non-empty list, which holds because
    // each stroke is made with at least one operation.
    const bool continues = !c.strokes.empty() && endPoint(c.strokes.back().ops.back(), last) && last == pen_ &&
                           c.strokes.back().style.thickness == line_.thickness &&
                           c.strokes.back().style.color == line_.color && c.strokes.back().style.alpha == line_.alpha;
    if (!continues) c.strokes.push_back({line_, {PathOp{PathOp::Move, pen_, {}, {}}}});
    c.strokes.back().ops.push_back(op);
}

void Graphics::drawSegment(const PathOp& op) {
    Command& c = current();
    if (c.fill.kind != Fill::None) {
        // A fill's subpath goes on from the pen unless something else moved it.
        Point last;
        // Right after a closed shape endPoint fails too, so the segment gets a subpath of its own
        // within the same fill.
        if (c.area.empty() || !endPoint(c.area.back(), last) || !(last == pen_))
            c.area.push_back({PathOp::Move, pen_, {}, {}});
        c.area.push_back(op);
    }
    if (line_.on) strokeSegment(op);
    // The pen moves last, because the fill and the outline above both need the point where the
    // segment starts.
    endPoint(op, pen_);
    changed();
}

void Graphics::lineTo(float x, float y) { drawSegment({PathOp::Line, {x, y}, {}, {}}); }

void Graphics::curveTo(float cx, float cy, float ax, float ay) {
    drawSegment({PathOp::Quad, {cx, cy}, {ax, ay}, {}});
}

void Graphics::addClosed(const std::vector<PathOp>& ops) {
    if (ops.empty()) return;
    Command& c = current();
    // All shapes of one fill share this list, so under the even-odd rule a circle drawn inside a
    // rectangle becomes a hole in it.
    if (c.fill.kind != Fill::None) c.area.insert(c.area.end(), ops.begin(), ops.end());
    if (line_.on) c.strokes.push_back({line_, ops});
    // `ops` has to begin with a Move: its point becomes the pen, so a lineTo after drawRect(10,
    // 20, 5, 5) starts at (10, 20).
    pen_ = ops.front().p1;
    changed();
}

void Graphics::drawRect(float x, float y, float w, float h) {
    addClosed({{PathOp::Move, {x, y}, {}, {}},
               {PathOp::Line, {x + w, y}, {}, {}},
               {PathOp::Line, {x + w, y + h}, {}, {}},
               {PathOp::Line, {x, y + h}, {}, {}},
               {PathOp::Close, {}, {}, {}}});
}

void Graphics::drawRoundRect(float x, float y, float w, float h, float ellipseWidth, float ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    // Halves the diameters and limits them to half of each side: a 100 x 20 rectangle with a 30 x
    // 30 ellipse gets rx = 15 and ry = 10, so opposite corners never overlap.
    const float rx = std::clamp(ellipseWidth / 2, 0.0f, std::abs(w) / 2);
    const float ry = std::clamp(ellipseHeight / 2, 0.0f, std::abs(h) / 2);
    // A corner without extent on either axis is square, so the plain rectangle does.
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    const float kx = rx * KAPPA, ky = ry * KAPPA, r = x + w, b = y + h;
    // Begins just after the top-left corner and runs along the top edge first, which leaves the
    // pen at (x + rx, y), not at (x, y).
    addClosed({{PathOp::Move, {x + rx, y}, {}, {}},
               {PathOp::Line, {r - rx, y}, {}, {}},
               {PathOp::Cubic, {r - rx + kx, y}, {r, y + ry - ky}, {r, y + ry}},
               {PathOp::Line, {r, b - ry}, {}, {}},
               {PathOp::Cubic, {r, b - ry + ky}, {r - rx + kx, b}, {r - rx, b}},
               {PathOp::Line, {x + rx, b}, {}, {}},
               {PathOp::Cubic, {x + rx - kx, b}, {x, b - ry + ky}, {x, b - ry}},
               {PathOp::Line, {x, y + ry}, {}, {}},
               {PathOp::Cubic, {x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y}},
               {PathOp::Close, {}, {}, {}}});
}

void Graphics::appendEllipse(std::vector<PathOp>& ops, float cx, float cy, float rx, float ry) {
    const float kx = rx * KAPPA, ky = ry * KAPPA;
    ops.push_back({PathOp::Move, {cx + rx, cy}, {}, {}});
    ops.push_back({PathOp::Cubic, {cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry}});
    ops.push_back({PathOp::Cubic, {cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy}});
    ops.push_back({PathOp::Cubic, {cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry}});
    ops.push_back({PathOp::Cubic, {cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy}});
    ops.push_back({PathOp::Close, {}, {}, {}});
}

void Graphics::drawCircle(float x, float y, float radius) {
    if (radius <= 0) return;
    std::vector<PathOp> ops;
    appendEllipse(ops, x, y, radius, radius);
    addClosed(ops);
}

void Graphics::drawEllipse(float x, float y, float w, float h) {
    if (w == 0 || h == 0) return;
    std::vector<PathOp> ops;
    // Taking the centre from the signed size and the radii from its absolute value makes negative
    // sizes work: x = 10 with w = -10 gives centre 5 and radius 5, the same as x = 0 with w = 10.
    appendEllipse(ops, x + w / 2, y + h / 2, std::abs(w) / 2, std::abs(h) / 2);
    addClosed(ops);
}

void Graphics::drawPolygon(const std::vector<Point>& points) {
    // Two points are enough: the fill has no area, but the outline shows as a line.
    if (points.size() < 2) return;
    std::vector<PathOp> ops;
    ops.push_back({PathOp::Move, points[0], {}, {}});
    for (std::size_t i = 1; i < points.size(); ++i) ops.push_back({PathOp::Line, points[i], {}, {}});
    ops.push_back({PathOp::Close, {}, {}, {}});
    addClosed(ops);
}

// --- measuring ---

template <class Add, class Split>
void Graphics::eachBoundingPoint(Add add, Split split) const {
    auto addOps = [&](const std::vector<PathOp>& ops, float pad) {
        Point pen;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const PathOp& o = ops[i];
            switch (o.kind) {
                case PathOp::Move:
                    split();
                    // A move counts only when something is drawn from it.
                    if (i + 1 < ops.size() && ops[i + 1].kind != PathOp::Move) add(o.p1, pad);
                    pen = o.p1;
                    break;
                case PathOp::Line: add(o.p1, pad); pen = o.p1; break;
                case PathOp::Quad:
                    // The end points alone would miss the bulge: from (0, 0) with the pull (10,
                    // 20) to (20, 0), the curve turns at t = 0.5 and reaches y = 10.
                    for (float t : quadTurns(pen, o.p1, o.p2)) add(quadAt(pen, o.p1, o.p2, t), pad);
                    add(o.p2, pad);
                    pen = o.p2;
                    break;
                case PathOp::Cubic:
                    // Our cubics are ellipse arcs: their control points lie on the ellipse's box.
                    add(o.p1, pad); add(o.p2, pad); add(o.p3, pad);
                    pen = o.p3;
                    break;
                // Closing leads back to the subpath's start, which its Move has already added.
                case PathOp::Close: break;
            }
        }
        // No Move follows the last part of a list, so it is ended here; otherwise it would run
        // into the next stroke or command.
        split();
    };
    for (const Command& c : commands_) {
        if (c.fill.kind != Fill::None) addOps(c.area, 0);
        // A line reaches half its thickness to either side, and round caps and joins reach no
        // farther. A hairline adds nothing here.
        for (const Stroke& s : c.strokes) addOps(s.ops, s.style.thickness / 2);
    }
}

Rectangle Graphics::bounds() const {
    Extent e;
    eachBoundingPoint([&](const Point& p, float pad) { e.add(p, pad); }, [] {});
    // With no point recorded the edges are meaningless, so the result is an empty rectangle at the
    // origin.
    if (!e.any) return {};
    return {e.l, e.t, e.r - e.l, e.b - e.t};
}

std::vector<Rectangle> Graphics::partBounds() const {
    std::vector<Rectangle> parts;
    Extent e;
    eachBoundingPoint([&](const Point& p, float pad) { e.add(p, pad); },
                      [&] {
                          // A split comes before the first Move of a list as well, when nothing
                          // has been collected; such empty parts are left out.
                          if (e.any) parts.emplace_back(e.l, e.t, e.r - e.l, e.b - e.t);
                          e = Extent();
                      });
    return parts;
}

// --- rasterising ---

void Graphics::buildPath(cairo_t* cr, const std::vector<PathOp>& ops) {
    cairo_new_path(cr);
    Point pen;  // where a quadratic curve starts
    for (const PathOp& o : ops) {
        switch (o.kind) {
            case PathOp::Move: cairo_move_to(cr, o.p1.x, o.p1.y); break;
            case PathOp::Line: cairo_line_to(cr, o.p1.x, o.p1.y); break;
            case PathOp::Quad: {
                // The quadratic as a cubic with controls two thirds of the way to the pull.
                const Point c1 = pen + (o.p1 - pen) * (2.0f / 3), c2 = o.p2 + (o.p1 - o.p2) * (2.0f / 3);
                // From (0, 0) with the pull (30, 0) to (30, 30), the controls are (20, 0) and (30,
                // 10), which trace exactly the same curve.
                cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, o.p2.x, o.p2.y);
                break;
            }
            case PathOp::Cubic: cairo_curve_to(cr, o.p1.x, o.p1.y, o.p2.x, o.p2.y, o.p3.x, o.p3.y); break;
            case PathOp::Close: cairo_close_path(cr); break;
        }
        // After a Close the current point is the start of the subpath, which only cairo still
        // knows, so it is read back for a curve that may follow.
        if (!endPoint(o, pen) && cairo_has_current_point(cr)) {
            double cx = 0, cy = 0;
            cairo_get_current_point(cr, &cx, &cy);
            pen = {static_cast<float>(cx), static_cast<float>(cy)};
        }
    }
}

std::vector<SDL_Rect> Graphics::tileGrid(float scale, int maxWidth, int maxHeight) const {
    std::vector<SDL_Rect> grid;
    const Rectangle b = bounds();
    // A straight horizontal or vertical line has one side of zero and can still show through its
    // stroke, so only a box empty both ways is dismissed.
    if (scale <= 0 || (b.width <= 0 && b.height <= 0)) return grid;  // nothing visible drawn
    // The lower limit also keeps the loops below moving, since a step of 0 would never reach the
    // end.
    maxWidth = std::max(16, maxWidth);
    maxHeight = std::max(16, maxHeight);
    // Two device pixels of room for antialiasing and hairlines.
    const int x0 = static_cast<int>(std::floor(b.x * scale)) - 2, y0 = static_cast<int>(std::floor(b.y * scale)) - 2;
    // Rounds outwards: at scale 2, bounds from 1.3 to 10.2 become floor(2.6) - 2 = 0 to ceil(20.4)
    // + 2 = 23.
    const int x1 = static_cast<int>(std::ceil(b.right() * scale)) + 2;
    const int y1 = static_cast<int>(std::ceil(b.bottom() * scale)) + 2;
    // Tiles meet without overlap, and the last of a row or column takes the rest: a width of 5000
    // with a limit of 2048 gives 2048, 2048 and 904.
    for (int ty = y0; ty < y1; ty += maxHeight)
        for (int tx = x0; tx < x1; tx += maxWidth)
            grid.push_back(SDL_Rect{tx, ty, std::min(maxWidth, x1 - tx), std::min(maxHeight, y1 - ty)});
    return grid;
}

std::vector<Graphics::Tile> Graphics::bake(float scale, int maxTile) const {
    std::vector<Tile> tiles;
    // The grid is in whole device pixels, so dividing it by the scale gives the local area that
    // the bitmap's pixels cover.
    for (const SDL_Rect& r : tileGrid(scale, maxTile, maxTile))
        if (TextureDataPtr data = bakeTile(scale, r))
            tiles.push_back({std::move(data), Rectangle(r.x / scale, r.y / scale, r.w / scale, r.h / scale)});
    return tiles;
}

TextureDataPtr Graphics::bakeTile(float scale, const SDL_Rect& r, SDL_Rect* content) const {
    if (scale <= 0 || r.w <= 0 || r.h <= 0) return nullptr;
    PatternSurfaces patterns;
    // Cairo draws straight into the bitmap that is kept (no second copy of it).
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // Cairo uses the bitmap's memory directly and accepts only a stride that suits it, so a bitmap
    // with a different pitch cannot be drawn into.
    if (target->pitch != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, r.w)) {
        SDL_FreeSurface(target);
        return nullptr;
    }
    // Cairo blends over what is already there, so the tile has to start fully clear.
    SDL_memset(target->pixels, 0, static_cast<std::size_t>(target->pitch) * r.h);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                                   CAIRO_FORMAT_ARGB32, r.w, r.h, target->pitch);
    cairo_t* cr = cairo_create(surface);
    // A local point p lands at p * scale - r: at scale 2 in a tile starting at 2048, x = 1030
    // falls on pixel 12. Scaling before translating would multiply the tile's offset as well.
    cairo_translate(cr, -r.x, -r.y);
    cairo_scale(cr, scale, scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Command& c : commands_) {
        if (c.fill.kind != Fill::None && !c.area.empty()) {
            cairo_pattern_t* pattern = nullptr;
            bool paintable = true;
            if (c.fill.kind == Fill::Solid) {
                setColor(cr, c.fill.color, c.fill.alpha);
            } else if (cairo_surface_t* bitmap = patterns.get(*c.fill.bitmap)) {
                const Matrix& m = c.fill.matrix;
                // A cairo pattern matrix leads from user space to bitmap pixels, the opposite way
                // to the fill's matrix, hence the inversion: a fill enlarged by 2 reads pixel 5 at
                // local 10. A matrix without an inverse, such as a scale of 0, skips the fill but
                // not its outlines.
                cairo_matrix_t toPattern;
                cairo_matrix_init(&toPattern, m.a, m.b, m.c, m.d, m.tx, m.ty);
                if (cairo_matrix_invert(&toPattern) == CAIRO_STATUS_SUCCESS) {
                    pattern = cairo_pattern_create_for_surface(bitmap);
                    cairo_pattern_set_matrix(pattern, &toPattern);
                    cairo_pattern_set_extend(pattern, c.fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
                    cairo_pattern_set_filter(pattern, c.fill.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
                    // Cairo ties the pattern to the transformation in force at this call, so the
                    // translation and scale above must already be set.
                    cairo_set_source(cr, pattern);
                } else {
                    paintable = false;
                }
            } else {
                paintable = false;
            }
            if (paintable) {
                buildPath(cr, c.area);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_fill(cr);
            }
            // Gives up only the reference held here; the context keeps its own for as long as the
            // pattern is its source.
            if (pattern) cairo_pattern_destroy(pattern);
        }
        for (const Stroke& s : c.strokes) {
            buildPath(cr, s.ops);
            setColor(cr, s.style.color, s.style.alpha);
            // Widths are scaled along with the drawing, so a hairline is set to 1 / scale: 0.25
            // units at scale 4 make one device pixel.
            cairo_set_line_width(cr, s.style.thickness > 0 ? s.style.thickness : 1.0 / scale);
            cairo_stroke(cr);
        }
    }
    // All drawing must have reached the SDL bitmap before its pixels are converted. Destroying the
    // cairo surface leaves that memory alone, as it belongs to `target`.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    TextureDataPtr data = toTextureData(target, content);
    // The cut is measured from the tile's corner; adding the tile's position puts it in the device
    // pixels of the grid.
    if (data && content) content->x += r.x, content->y += r.y;
    return data;
}

}  // namespace eng
