#pragma once
// Drawing helpers shared by every family of art, so that all pictures share
// one look: palette colours, thick warm outlines, soft radial shading, glossy
// highlights, rounded rectangles, stars, seamless tiles and captions in the
// game's rounded "Kodomo" font. Path helpers only build the current path;
// the fill helpers fill it (and outline it) and consume it.

#include "Art.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace art::style {

inline constexpr double kPi = 3.14159265358979323846;

// --- colours (0xRRGGBB) ---
void setColor(cairo_t* cr, unsigned rgb, double alpha = 1.0);
unsigned mix(unsigned a, unsigned b, double t);  // t = 0 gives a, t = 1 gives b
unsigned lighter(unsigned rgb, double t = 0.35);  // towards white
unsigned darker(unsigned rgb, double t = 0.25);   // towards black

// --- paths ---
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with `points` tips; at rotation 0 one tip points straight up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double rotation = 0);
// A heart whose bounding box is centred on (cx, cy), `size` wide.
void heart(cairo_t* cr, double cx, double cy, double size);

// --- fills (consume the current path) ---
// Flat fill, then an outline of lineWidth (no outline when lineWidth <= 0).
void fillOutlined(cairo_t* cr, unsigned fill, double lineWidth = 3, unsigned outline = palette::outline);
// Soft shading: a radial gradient from a lighter tone at the upper left of the
// circle (cx, cy, r) to a darker tone at its lower right, then the outline.
void fillShaded(cairo_t* cr, unsigned base, double cx, double cy, double r, double lineWidth = 3,
                unsigned outline = palette::outline);
// Vertical gradient from `top` at y0 to `bottom` at y1, then the outline.
void fillVertical(cairo_t* cr, unsigned top, unsigned bottom, double y0, double y1, double lineWidth = 3,
                  unsigned outline = palette::outline);
// A soft white highlight ellipse (no outline), for glossy surfaces.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

// --- text in the "Kodomo" font ---
// Loads the font file once, before any drawing (main does it). Throws
// std::runtime_error when the file cannot be read.
void loadFont(const std::string& ttfPath);
cairo_font_face_t* font();  // the loaded face; throws when loadFont was not called
// Draws `text` centred in the box (x, y, w, h) at the largest size up to
// maxSize that fits inside the box (outline included). An outline of
// outlineWidth (0 for none) goes around the letters. Returns the size used.
double text(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double maxSize,
            unsigned fill = palette::white, double outlineWidth = 0, unsigned outline = palette::outline);

// --- seamless tiles ---
// Calls draw nine times, shifted by (-w, 0, w) x (-h, 0, h), so that a motif
// crossing one edge of a w x h tile reappears at the opposite edge.
void tiled(cairo_t* cr, int w, int h, const std::function<void(cairo_t*)>& draw);

}  // namespace art::style
