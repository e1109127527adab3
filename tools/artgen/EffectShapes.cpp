/*
 * Adds shapes to the current cairo path and paints them. The path builders leave their shape
 * pending, so several can be gathered before one fill or stroke uses them up. The rope and glow
 * painters do both steps themselves and leave their last colour or gradient as the source.
 */
#include "EffectShapes.h"

#include "Style.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::shapes {

// The path survives cairo_restore, so the turned ellipse stays while a later stroke gets an
// undistorted pen.
void ellipseAt(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    style::ellipse(cr, 0, 0, rx, ry);
    cairo_restore(cr);
}

void roundedPolygon(cairo_t* cr, const std::vector<Pt>& p, double radius) {
    const std::size_t n = p.size();
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& prev = p[(i + n - 1) % n];
        const Pt& v = p[i];
        const Pt& next = p[(i + 1) % n];
        // Cuts stop at the middle of an edge, so two corners sharing it never overlap: on an edge
        // of 10, radius 3 gives 0.3 and radius 8 is held at 0.5.
        const double tp = std::min(0.5, radius / std::hypot(prev.x - v.x, prev.y - v.y));
        const double tn = std::min(0.5, radius / std::hypot(next.x - v.x, next.y - v.y));
        const Pt a{v.x + (prev.x - v.x) * tp, v.y + (prev.y - v.y) * tp};
        const Pt b{v.x + (next.x - v.x) * tn, v.y + (next.y - v.y) * tn};
        if (i == 0)
            cairo_move_to(cr, a.x, a.y);
        else
            cairo_line_to(cr, a.x, a.y);
        // A cubic that follows the quadratic curve with the corner as control.
        cairo_curve_to(cr, a.x + (v.x - a.x) * 2 / 3, a.y + (v.y - a.y) * 2 / 3, b.x + (v.x - b.x) * 2 / 3,
                       b.y + (v.y - b.y) * 2 / 3, b.x, b.y);
    }
    cairo_close_path(cr);
}

void stroke(cairo_t* cr, unsigned colour, double width, double alpha) {
    style::setColor(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fill(cairo_t* cr, unsigned colour, double alpha) {
    style::setColor(cr, colour, alpha);
    cairo_fill(cr);
}

void rope(cairo_t* cr, const std::function<void(cairo_t*)>& path, unsigned colour, double width,
          unsigned outline) {
    // Stroking uses up the path, hence the second build; the outline shows 1.5 on either side.
    path(cr);
    stroke(cr, outline, width + 3);
    path(cr);
    stroke(cr, colour, width);
}

void glow(cairo_t* cr, double cx, double cy, double r, unsigned colour, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    const double red = ((colour >> 16) & 0xFF) / 255.0, green = ((colour >> 8) & 0xFF) / 255.0,
                 blue = (colour & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgba(p, 0, red, green, blue, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.5, red, green, blue, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, red, green, blue, 0);
    cairo_set_source(cr, p);
    // Start with no current point, or the arc is joined to it by a line.
    cairo_arc(cr, cx, cy, r, 0, 2 * style::kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace art::shapes
