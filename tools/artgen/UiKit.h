#pragma once
// The pieces the interface pictures are built from: chunky buttons with a
// lip that an "_on" twin shows pressed in, cream panels, ribbons, the star of
// the ratings and small icons (home, retry, list, gear, play), all in the
// style of Style.h.

#include "Art.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art::ui {

struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// The lip under a button, as a share of its height: the pressed face sits
// this much lower, so it reads as pushed in.
double lipOf(double height);

// Draws a rounded button filling (0, 0, w, h) in `color`; the pressed look
// is darker, sunk by the lip and without the lip's shadow. Returns the face,
// where captions and icons go.
Box button(cairo_t* cr, double w, double h, unsigned color, bool pressed, double radius = -1);
// A round button of diameter min(w, h), centred; returns its face.
Box roundButton(cairo_t* cr, double w, double h, unsigned color, bool pressed);

// A button with a caption in the Kodomo font.
void captionButton(cairo_t* cr, double w, double h, unsigned color, bool pressed, const std::string& caption,
                   double maxSize = 200);

// Adds name and name + "_on" (or pressedName) to the list, drawn by draw(cr, w, h, pressed).
using ButtonDraw = std::function<void(cairo_t*, int, int, bool)>;
void addButton(std::vector<Picture>& out, const std::string& name, const std::string& pressedName, int w, int h,
               const ButtonDraw& draw);

// A cream panel with a thick outline and a soft inner border.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, unsigned fill = palette::cream);
// A ribbon banner across (0, 0, w, h) with folded tails, carrying a caption.
void ribbon(cairo_t* cr, double w, double h, unsigned color, const std::string& caption);
// The rating star: gold with a shine when lit, a grey hollow when not.
void ratingStar(cairo_t* cr, double cx, double cy, double r, bool lit);

// Icons drawn in white with an outline inside the box (they fit its shorter side).
void iconHome(cairo_t* cr, const Box& b);
void iconRetry(cairo_t* cr, const Box& b);
void iconList(cairo_t* cr, const Box& b);
void iconGear(cairo_t* cr, const Box& b);
void iconPlay(cairo_t* cr, const Box& b);
void iconPause(cairo_t* cr, const Box& b);
void iconClose(cairo_t* cr, const Box& b);
void iconBack(cairo_t* cr, const Box& b);

// A small frog head (the game's mascot) centred on (cx, cy), `size` wide.
void frogHead(cairo_t* cr, double cx, double cy, double size, unsigned body = palette::frogGreen, bool blink = false);

}  // namespace art::ui
