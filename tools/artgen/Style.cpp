/*
 * Builds shapes on a cairo context and paints them in one shared style. The path helpers append to
 * the current path, so several shapes can be joined before one fill. The fill helpers paint that
 * path and pass it to strokeIf, which leaves it empty for the next shape. Text depends on the font
 * held in the file's globals, so loadFont has to succeed before text or font is called.
 */
#include "Style.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art::style {

namespace {

double channel(unsigned rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

void addStop(cairo_pattern_t* p, double offset, unsigned rgb, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

// Ends the path on both branches. The callers fill with cairo_fill_preserve, so without
// cairo_new_path an unoutlined shape would stay in the path and be painted again with the next
// one.
void strokeIf(cairo_t* cr, double lineWidth, unsigned outline) {
    if (lineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

// Takes over the caller's reference to the pattern. The context holds its own reference after
// cairo_set_source, so the pattern can be released before the stroke.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, double lineWidth, unsigned outline) {
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
    strokeIf(cr, lineWidth, outline);
}

// cairo does not own the FT_Face behind g_font, so the library and the face must live as long as
// the font does.
FT_Library g_library = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_font = nullptr;

}  // namespace

void setColor(cairo_t* cr, unsigned rgb, double alpha) {
    cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

// Blends each 8-bit channel on its own and rounds to nearest: black and white at t = 0.5 give
// 127.5, hence 0x808080. Bits above the low 24 are dropped.
unsigned mix(unsigned a, unsigned b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    unsigned out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        out |= static_cast<unsigned>(std::lround(v)) << shift;
    }
    return out;
}

unsigned lighter(unsigned rgb, double t) { return mix(rgb, 0xFFFFFF, t); }
unsigned darker(unsigned rgb, double t) { return mix(rgb, 0x000000, t); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Half the shorter side is the largest radius whose corners do not overlap: a 38 x 10 box with
    // radius 13 gets 5, which makes round ends.
    const double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The path survives the restore while the scaling does not, so a later stroke has even width
    // all round. Both radii must be non-zero, as cairo rejects a scale of 0.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate in steps of pi / points, 36 degrees for five tips; -kPi / 2
        // is straight up because y grows downwards.
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Two mirrored curves run from the bottom tip to the notch and back. For size 100 the tip is
    // 45 below cy and the notch 22.5 above it.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, unsigned fill, double lineWidth, unsigned outline) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    strokeIf(cr, lineWidth, outline);
}

void fillShaded(cairo_t* cr, unsigned base, double cx, double cy, double r, double lineWidth, unsigned outline) {
    // The small start circle lies up and to the left inside the large one, which puts the light
    // there. Beyond the end circle the gradient keeps its last, darkest colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.08);
    addStop(p, 0.0, lighter(base, 0.45));
    addStop(p, 0.55, base);
    addStop(p, 1.0, darker(base, 0.18));
    fillWith(cr, p, lineWidth, outline);
}

void fillVertical(cairo_t* cr, unsigned top, unsigned bottom, double y0, double y1, double lineWidth,
                  unsigned outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0.0, top);
    addStop(p, 1.0, bottom);
    fillWith(cr, p, lineWidth, outline);
}

// Scales a unit circle so that the round gradient stretches with the ellipse. The path should be
// empty on entry, because anything left in it is filled too.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(p, 0.0, palette::white, alpha);
    addStop(p, 0.6, palette::white, alpha * 0.6);
    addStop(p, 1.0, palette::white, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void loadFont(const std::string& ttfPath) {
    if (g_font) return;
    // The library handle is kept when opening the face fails, so another call does not start
    // FreeType again.
    if (!g_library && FT_Init_FreeType(&g_library) != 0) throw std::runtime_error("FreeType would not start");
    if (FT_New_Face(g_library, ttfPath.c_str(), 0, &g_face) != 0)
        throw std::runtime_error("cannot read the font " + ttfPath);
    g_font = cairo_ft_font_face_create_for_ft_face(g_face, 0);
    if (cairo_font_face_status(g_font) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo cannot use the font " + ttfPath);
}

cairo_font_face_t* font() {
    if (!g_font) throw std::runtime_error("style::loadFont was not called");
    return g_font;
}

double text(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double maxSize,
            unsigned fill, double outlineWidth, unsigned outline) {
    cairo_save(cr);
    cairo_set_font_face(cr, font());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Rounded metrics would break the linear scaling that the single measurement at size 100
    // relies on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // Text extents scale linearly with the size: measure once, then fit.
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    const double pad = outlineWidth;  // the stroke reaches outlineWidth outside the letters
    double size = maxSize;
    // With w = 200, an outline of 5 and a width of 380 at size 100, the limit is 190 / 380 * 100 =
    // 50. An empty extent sets no limit, which also avoids dividing by zero.
    if (e.width > 0) size = std::min(size, (w - 2 * pad) / e.width * 100);
    if (e.height > 0) size = std::min(size, (h - 2 * pad) / e.height * 100);
    // A box smaller than its outline would give a negative size; the floor of 1 wins even if the
    // text then overflows.
    size = std::max(size, 1.0);
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the ink rather than the origin: in a box 100 wide, ink 60 wide with bearing 4 starts
    // its origin at x + 16, so the ink begins at x + 20.
    const double px = x + (w - e.width) / 2 - e.x_bearing;
    const double py = y + (h - e.height) / 2 - e.y_bearing;

    cairo_move_to(cr, px, py);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // A stroke is centred on the letter edge, and the fill drawn afterwards hides its inner
        // half, so the doubled width leaves outlineWidth visible.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return size;
}

// The callback must draw the same picture on each call, or the parts on opposite edges will not
// match. Save and restore keep the shifts from adding up.
void tiled(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& draw) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            cairo_save(cr);
            cairo_translate(cr, dx * w, dy * h);
            draw(cr);
            cairo_restore(cr);
        }
    }
}

}  // namespace art::style
