#pragma once
// The particle pictures of the effects, one painter per effect key. Each
// painter draws variant n (from 1) centred in a 64 x 64 design square; the
// caller scales that square to the picture's real size. Particles turn and
// grow about their centre, so every picture is centred on (32, 32).

#include <cairo.h>

namespace art::effect {

inline constexpr double kDesign = 64;  // side of the design square

void smoke(cairo_t* cr, int variant);
void flower(cairo_t* cr, int variant);
void heart(cairo_t* cr, int variant);
void star(cairo_t* cr, int variant);
void spiral(cairo_t* cr, int variant);
void ice(cairo_t* cr, int variant);
void fireworks1(cairo_t* cr, int variant);
void foot(cairo_t* cr, int variant);
void candy(cairo_t* cr, int variant);
void riceball(cairo_t* cr, int variant);
void snow(cairo_t* cr, int variant);
void fireworks2(cairo_t* cr, int variant);
void twink(cairo_t* cr, int variant);
void strawberry(cairo_t* cr, int variant);
void pinwheel(cairo_t* cr, int variant);
void spiderweb(cairo_t* cr, int variant);
void screen(cairo_t* cr, int variant);
void leaf(cairo_t* cr, int variant);
void frog(cairo_t* cr, int variant);
// The water-splash drops are drawn in a 16 x 16 design square.
void water(cairo_t* cr, int variant);

}  // namespace art::effect
