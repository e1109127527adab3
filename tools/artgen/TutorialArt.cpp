// The tutorial movie's own pictures: the page card, a grass strip for the
// little scenes, the pointing hand, the ring a tap leaves, the aim's band
// along a flight and a ribbon for page titles. Everything else the movie shows comes
// from the game's atlases.

#include "Art.h"
#include "Style.h"
#include "UiKit.h"

#include <algorithm>
#include <cmath>
#include <utility>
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

// The aim's forecast as the game draws it: a band along a throw from the lower
// left, over the top, down to the right, narrowing by a tenth a step and
// growing more opaque, with an arrowhead where it ends.
void flightPath(cairo_t* cr, int w, int) {
    const int steps = 14;
    // The throw starts at (10, 150), the movie's pivot; the canvas reaches
    // below it for the band's width.
    auto at = [w](double t) { return std::pair{10 + t * (w - 30), 150 - 4 * 136 * t * (1 - t)}; };
    // The two sides of the band, sample by sample.
    std::vector<std::pair<double, double>> left, right;
    double half = 10;
    for (int i = 0; i <= steps; ++i) {
        const auto [x, y] = at(i / static_cast<double>(steps));
        const auto [xa, ya] = at(std::max(0, i - 1) / static_cast<double>(steps));
        const auto [xb, yb] = at(std::min(steps, i + 1) / static_cast<double>(steps));
        const double a = std::atan2(yb - ya, xb - xa) + M_PI / 2;
        left.emplace_back(x + half * std::cos(a), y + half * std::sin(a));
        right.emplace_back(x - half * std::cos(a), y - half * std::sin(a));
        half *= 0.9;
    }
    cairo_move_to(cr, left[0].first, left[0].second);
    for (const auto& [x, y] : left) cairo_line_to(cr, x, y);
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(at(0).first, 0, at(1).first, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0x96 / 255.0, 0x8C / 255.0, 0x41 / 255.0, 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0x96 / 255.0, 0x8C / 255.0, 0x41 / 255.0, 0.95);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    // Only the band's two sides are outlined, as in the game.
    setColor(cr, 0x736B2C);
    cairo_set_line_width(cr, 1);
    for (const auto* side : {&left, &right}) {
        cairo_move_to(cr, side->front().first, side->front().second);
        for (const auto& [x, y] : *side) cairo_line_to(cr, x, y);
        cairo_stroke(cr);
    }
    // The arrowhead, pointing along the flight's end.
    const auto [xe, ye] = at(1);
    const auto [xp, yp] = at(1 - 1.0 / steps);
    const double a = std::atan2(ye - yp, xe - xp);
    cairo_move_to(cr, xe + 14 * std::cos(a), ye + 14 * std::sin(a));
    cairo_line_to(cr, xe + 8 * std::cos(a + M_PI / 2), ye + 8 * std::sin(a + M_PI / 2));
    cairo_line_to(cr, xe + 8 * std::cos(a - M_PI / 2), ye + 8 * std::sin(a - M_PI / 2));
    cairo_close_path(cr);
    fillOutlined(cr, 0x968C41, 1.5, 0x736B2C);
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
    a.pictures.push_back({"tutorial_path", 300, 168, flightPath});
    return std::vector<AtlasSpec>{a};
});

}  // namespace
