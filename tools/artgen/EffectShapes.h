#pragma once
// Path and paint helpers that the frog costumes and the effect particles
// share, on top of Style.h: turned ellipses, rounded polygons, outlined
// thick lines and soft glows. Path helpers add to the current path; paint
// helpers consume it.

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace art::shapes {

struct Pt {
    double x, y;
};

// An ellipse turned by `angle` radians about its centre.
void ellipseAt(cairo_t* cr, double cx, double cy, double rx, double ry, double angle);
// A closed polygon whose corners are rounded off by about `radius`.
void roundedPolygon(cairo_t* cr, const std::vector<Pt>& points, double radius);
inline void roundedPolygon(cairo_t* cr, std::initializer_list<Pt> points, double radius) {
    roundedPolygon(cr, std::vector<Pt>(points), radius);
}

// Strokes the current path with round caps and joins.
void stroke(cairo_t* cr, unsigned colour, double width, double alpha = 1);
void fill(cairo_t* cr, unsigned colour, double alpha = 1);
// Builds the path with `path` twice: a dark outline `width` + 3 wide, then
// the colour on top, for tails, handles, threads and sparks.
void rope(cairo_t* cr, const std::function<void(cairo_t*)>& path, unsigned colour, double width,
          unsigned outline);
// A soft round glow of `colour` fading out at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, unsigned colour, double alpha);

}  // namespace art::shapes
