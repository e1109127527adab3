// The tutorial movie's own pictures: the page card, a grass strip for the
// little scenes, the pointing hand, the ring a tap leaves, the dotted flight
// path and a ribbon for page titles. Everything else the movie shows comes
// from the game's atlases.

#include "Art.h"
#include "Style.h"
#include "UiKit.h"

#include <cmath>
#include <vector>

namespace {

using namespace art;
using namespace art::style;

void hand(cairo_t* cr, int w, int h) {
    // A white glove pointing up with the index finger, the fingertip at the
    // top; the thumb lies across the curled fingers.
    const double cx = w / 2.0 - 6;
    roundedRect(cr, cx - 8, 3, 16, h * 0.6, 8);  // index finger
    fillOutlined(cr, palette::white, 3);
    roundedRect(cr, cx - 10, h * 0.36, 38, h * 0.48, 13);  // palm
    fillOutlined(cr, palette::white, 3);
    // Curled fingers: three bumps on the right of the palm.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, cx + 6, h * 0.38 + i * h * 0.12, 26, h * 0.13, h * 0.065);
        fillOutlined(cr, palette::white, 2.5);
    }
    roundedRect(cr, cx - 7, 6, 14, h * 0.4, 7);  // index finger over the palm's edge
    fillOutlined(cr, palette::white, 0);
    // The thumb, folded over the palm from the left.
    cairo_move_to(cr, cx - 12, h * 0.5);
    cairo_curve_to(cr, cx - 16, h * 0.62, cx - 4, h * 0.7, cx + 14, h * 0.66);
    cairo_curve_to(cr, cx + 20, h * 0.64, cx + 18, h * 0.56, cx + 10, h * 0.57);
    cairo_curve_to(cr, cx + 2, h * 0.58, cx - 2, h * 0.54, cx - 2, h * 0.46);
    cairo_close_path(cr);
    fillOutlined(cr, palette::white, 2.5);
    roundedRect(cr, cx - 8, h * 0.83, 34, h * 0.14, 5);  // cuff
    fillOutlined(cr, palette::blue, 3);
}

void tapRing(cairo_t* cr, int w, int h) {
    circle(cr, w / 2.0, h / 2.0, w / 2.0 - 5);
    setColor(cr, palette::white, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::yellow, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    (void)h;
}

void grass(cairo_t* cr, int w, int h) {
    roundedRect(cr, 2, 8, w - 4, h - 10, 10);
    fillVertical(cr, palette::brown, darker(palette::brown, 0.3), 8, h, 3);
    roundedRect(cr, 2, 2, w - 4, 18, 9);
    fillVertical(cr, lighter(palette::leaf, 0.2), palette::leaf, 2, 20, 3);
    // Tufts along the top.
    setColor(cr, darker(palette::leaf, 0.2));
    for (int x = 14; x < w - 10; x += 26) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x + 4, 4);
        cairo_line_to(cr, x + 8, 12);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// A dotted flight: a throw from the lower left, over the top, down to the right.
void flightPath(cairo_t* cr, int w, int h) {
    const int dots = 14;
    for (int i = 0; i < dots; ++i) {
        const double t = i / static_cast<double>(dots - 1);
        const double x = 10 + t * (w - 20);
        const double y = h - 10 - 4 * (h - 24) * t * (1 - t);
        circle(cr, x, y, 5 + 1.5 * (1 - t));
        fillOutlined(cr, 0x968C41, 2, 0x736B2C);
    }
}

void page(cairo_t* cr, int w, int h) { ui::panel(cr, 2, 2, w - 4, h - 4, 30); }

void ribbon(cairo_t* cr, int w, int h) { ui::ribbon(cr, w, h, palette::leaf, ""); }

const Family family("tutorial", [] {
    AtlasSpec a{"tutorial", {}};
    a.pictures.push_back({"tutorial_page", 440, 520, page});
    a.pictures.push_back({"tutorial_ribbon", 360, 72, ribbon});
    a.pictures.push_back({"tutorial_grass", 400, 48, grass});
    a.pictures.push_back({"tutorial_hand", 56, 84, hand});
    a.pictures.push_back({"tutorial_tap", 64, 64, tapRing});
    a.pictures.push_back({"tutorial_path", 300, 160, flightPath});
    return std::vector<AtlasSpec>{a};
});

}  // namespace
