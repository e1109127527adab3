// The background family: the title backdrop and the maker's logo, the theme
// pictures behind the stages and the drifting background objects. A theme
// picture is drawn opaque and unscaled with its bottom on the stage's bottom;
// the sky colour of its theme fills the stage above and to the right of it,
// so each picture's top rows and the sky at its right edge melt into exactly
// that colour, while its ground runs on to the edge. Each theme picture has
// distant scenery and a landmark of its own.

#include "Art.h"
#include "Rng.h"
#include "Style.h"
#include "UiKit.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace art;
using namespace art::style;

// Sky colours of the themes (the stage's colour behind the picture).
constexpr unsigned kFieldSky = 0xEAF1F1;
constexpr unsigned kForestSky = 0x9CD2E7;
// Used by snow variants 0 and 1; variant 2, the bright day, takes kSnowSky2.
constexpr unsigned kSnowSky1 = 0x0093A8;
constexpr unsigned kSnowSky2 = 0xBDE3E7;
constexpr unsigned kSweetsSky = 0xDFF2FC;

// The theme functions receive w and h, yet they place ridges and landmarks at fixed pixel
// positions chosen for this size, so a new size means moving those too.
constexpr int kThemeWidth = 1200;
constexpr int kThemeHeight = 800;

// The sky: the theme colour at the very top, easing to a horizon tone.
void sky(cairo_t* cr, int w, int h, unsigned top, unsigned horizon, double horizonY) {
    setColor(cr, top);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // The gradient ends at horizonY. Cairo extends a gradient with its end colours by default, so
    // everything below that line takes the horizon tone.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizonY);
    // Splits 0xRRGGBB into the 0 to 1 channels cairo expects: the red of 0xEAF1F1 is 0xEA, 234 /
    // 255, about 0.92.
    const auto stop = [p](double at, unsigned c) {
        cairo_pattern_add_color_stop_rgb(p, at, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    };
    stop(0, top);
    // Repeating the top colour here keeps the first 30 % flat. With horizonY at 520 that is 156
    // rows, so the later melt at the top has little left to hide.
    stop(0.3, top);
    stop(1, horizon);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A rolling ridge: the sum of a few sines above baseY, filled to the bottom.
void ridgePath(cairo_t* cr, int w, int h, double baseY, double amp, double wavelength, std::uint32_t seed) {
    // The three phases are drawn from the seed in this order, and ridgeY repeats the same draws
    // and the same formula. Change both together, or whatever is planted with ridgeY will leave
    // the ground.
    Rng rng(seed);
    const double p1 = rng.range(0, 2 * kPi);
    const double p2 = rng.range(0, 2 * kPi);
    const double p3 = rng.range(0, 2 * kPi);
    cairo_new_path(cr);
    // The shape starts and ends 10 px outside the canvas, so an outline shows along the crest but
    // not down the sides or along the bottom.
    cairo_move_to(cr, -10, h + 10);
    for (int x = -10; x <= w + 10; x += 6) {
        const double t = x / wavelength * 2 * kPi;
        // The weights add up to 1, so the crest stays within amp of baseY on either side: baseY
        // 600 with amp 45 gives y between 555 and 645.
        const double y = baseY - amp * (0.6 * std::sin(t + p1) + 0.3 * std::sin(t * 2.3 + p2) + 0.1 * std::sin(t * 5.1 + p3));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 10, h + 10);
    cairo_close_path(cr);
}

// Fills a ridgePath from its crest down to the canvas bottom. The gradient starts at baseY - amp,
// the highest the crest can reach, so the colours do not depend on the seed.
void ridge(cairo_t* cr, int w, int h, double baseY, double amp, double wavelength, unsigned top, unsigned bottom,
           std::uint32_t seed, double outline = 0) {
    ridgePath(cr, w, h, baseY, amp, wavelength, seed);
    fillVertical(cr, top, bottom, baseY - amp, h, outline, darker(top, 0.25));
}

// Gives the crest's y at one x, for standing things on a ridge. Pass exactly the baseY, amp,
// wavelength and seed of the matching ridge call. Since y grows downwards, callers add a few
// pixels to sink the foot below the crest line.
double ridgeY(double x, double baseY, double amp, double wavelength, std::uint32_t seed) {
    Rng rng(seed);
    const double p1 = rng.range(0, 2 * kPi);
    const double p2 = rng.range(0, 2 * kPi);
    const double p3 = rng.range(0, 2 * kPi);
    const double t = x / wavelength * 2 * kPi;
    return baseY - amp * (0.6 * std::sin(t + p1) + 0.3 * std::sin(t * 2.3 + p2) + 0.1 * std::sin(t * 5.1 + p3));
}

// Grows from (x, groundY) upwards, with the trunk reaching 2 % of size below the ground line. The
// top circle ends at 0.95 + 0.42 = 1.37 times size, so a tree of size 100 stands 137 px tall.
void roundTree(cairo_t* cr, double x, double groundY, double size, unsigned leaf, double outline) {
    roundedRect(cr, x - size * 0.09, groundY - size * 0.7, size * 0.18, size * 0.72, size * 0.05);
    fillOutlined(cr, mix(0x8A6040, leaf, 0.25), outline, darker(leaf, 0.45));
    cairo_new_path(cr);
    circle(cr, x, groundY - size * 0.95, size * 0.42);
    circle(cr, x - size * 0.3, groundY - size * 0.72, size * 0.3);
    circle(cr, x + size * 0.3, groundY - size * 0.74, size * 0.32);
    // The three circles overlap; the winding rule fills the overlaps, where even-odd would punch
    // holes in the crown.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (outline > 0) {
        cairo_save(cr);
        setColor(cr, darker(leaf, 0.45));
        // A stroke is centred on its path, and the fill below covers the inner half. Doubling the
        // width leaves the requested outline outside, and the lines where the circles cross inside
        // the crown disappear.
        cairo_set_line_width(cr, outline * 2);
        // The path has to survive the stroke, because the shaded fill uses it next.
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    }
    fillShaded(cr, leaf, x, groundY - size * 0.85, size * 0.6, 0);
}

// Three tiers stacked from the bottom up, each overlapping the one below. For height 100 their
// lower edges lie 15, 40 and 65 px above the ground, with half widths of 22.5, 16.9 and 11.25, and
// the tip ends at 107, slightly above the nominal height.
void pine(cairo_t* cr, double x, double groundY, double height, unsigned leaf, bool snowy, double outline) {
    const double w = height * 0.45;
    cairo_rectangle(cr, x - height * 0.05, groundY - height * 0.18, height * 0.1, height * 0.2);
    fillOutlined(cr, 0x7A5535, outline, darker(leaf, 0.45));
    for (int tier = 0; tier < 3; ++tier) {
        const double base = groundY - height * (0.15 + tier * 0.25);
        const double half = w * (1 - tier * 0.25) / 2;
        cairo_move_to(cr, x, base - height * 0.42);
        cairo_line_to(cr, x + half, base);
        cairo_curve_to(cr, x + half * 0.3, base - height * 0.04, x - half * 0.3, base - height * 0.04, x - half, base);
        cairo_close_path(cr);
        fillVertical(cr, lighter(leaf, 0.15), darker(leaf, 0.1), base - height * 0.42, base, outline, darker(leaf, 0.45));
        // The snow starts at the tier's tip and ends nearly half way down. The tier is about 0.48
        // of half wide there, so the 0.45 used for the snow stays inside its edge.
        if (snowy) {
            cairo_move_to(cr, x, base - height * 0.42);
            cairo_line_to(cr, x + half * 0.45, base - height * 0.22);
            cairo_curve_to(cr, x + half * 0.15, base - height * 0.18, x - half * 0.15, base - height * 0.25,
                           x - half * 0.45, base - height * 0.2);
            cairo_close_path(cr);
            setColor(cr, 0xF6FBFF);
            cairo_fill(cr);
        }
    }
}

// Scatters count flowers between yTop and yBottom. The two must differ, as the size formula
// divides by their distance.
void flowers(cairo_t* cr, int w, double yTop, double yBottom, std::uint32_t seed, int count) {
    Rng rng(seed);
    const unsigned colors[4] = {palette::white, palette::yellow, palette::pink, 0xB9A2E8};
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w);
        const double y = rng.range(yTop, yBottom);
        // Flowers grow towards the viewer: the random radius is scaled by 0.6 at yTop and by 1.2
        // at yBottom, so it runs from 1.5 to 2.7 far away and from 3 to 5.4 up close.
        const double r = rng.range(2.5, 4.5) * (0.6 + (y - yTop) / (yBottom - yTop) * 0.6);
        // The bound must match the number of entries in colors.
        const unsigned c = colors[rng.below(4)];
        // Five petals, 72 degrees apart; their centres lie r from the middle and their radius is
        // 0.7 r, so neighbours overlap.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7);
        }
        setColor(cr, c, 0.95);
        cairo_fill(cr);
        circle(cr, x, y, r * 0.5);
        // A yellow flower gets an orange centre, which would otherwise vanish into its petals.
        setColor(cr, c == palette::yellow ? palette::orange : palette::yellow);
        cairo_fill(cr);
    }
}

// Gathers all tufts into a single path and fills it once after the loop, since they share one
// colour. A tuft reaches s to either side of x and up to 1.6 s above y, at most 16 px.
void grassTufts(cairo_t* cr, int w, double yTop, double yBottom, std::uint32_t seed, int count, unsigned c) {
    Rng rng(seed);
    setColor(cr, c);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w);
        const double y = rng.range(yTop, yBottom);
        const double s = rng.range(5, 10);
        cairo_move_to(cr, x - s, y);
        cairo_curve_to(cr, x - s * 0.6, y - s * 0.6, x - s * 0.5, y - s * 1.2, x - s * 0.7, y - s * 1.6);
        cairo_curve_to(cr, x - s * 0.1, y - s, x, y - s * 0.6, x, y - s * 0.5);
        cairo_curve_to(cr, x + s * 0.1, y - s * 1.1, x + s * 0.5, y - s * 1.4, x + s * 0.8, y - s * 1.5);
        cairo_curve_to(cr, x + s * 0.5, y - s, x + s * 0.6, y - s * 0.5, x + s, y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// Leaves the outline as the current path for the caller to stroke or fill. The shape runs from
// 0.54 h above cy to 0.48 h below it, a little more than h in all, so callers must leave room for
// that.
void cloudPath(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy + h * 0.2, w * 0.47, h * 0.28);
    circle(cr, cx - w * 0.22, cy + h * 0.04, h * 0.34);
    circle(cr, cx + w * 0.02, cy - h * 0.1, h * 0.44);
    circle(cr, cx + w * 0.25, cy + h * 0.05, h * 0.32);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h, unsigned c, unsigned shade, double outline) {
    cloudPath(cr, cx, cy, w, h);
    // The same trick as in roundTree: a double-width stroke under the fill leaves one clean
    // contour around the joined circles.
    if (outline > 0) {
        cairo_save(cr);
        setColor(cr, shade);
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    }
    fillVertical(cr, c, mix(c, shade, 0.45), cy - h * 0.5, cy + h * 0.45, 0);
}

// Leaves a symmetric peak as the current path, with its foot at baseY and its top at baseY -
// height. The control points beside the top lie level with it, which rounds the summit instead of
// making it a sharp point.
void mountainPath(cairo_t* cr, double x, double baseY, double width, double height) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - width / 2, baseY);
    cairo_curve_to(cr, x - width * 0.3, baseY - height * 0.5, x - width * 0.1, baseY - height, x, baseY - height);
    cairo_curve_to(cr, x + width * 0.1, baseY - height, x + width * 0.3, baseY - height * 0.5, x + width / 2, baseY);
    cairo_close_path(cr);
}

// A snow-capped mountain: the cap is a zig-zag band clipped to the peak.
void mountain(cairo_t* cr, double x, double baseY, double width, double height, unsigned rock, unsigned snow) {
    mountainPath(cr, x, baseY, width, height);
    fillVertical(cr, lighter(rock, 0.1), darker(rock, 0.05), baseY - height, baseY, 0);
    cairo_save(cr);
    // Filling used up the path, so it is built again here for the clip and once more below for the
    // contour.
    mountainPath(cr, x, baseY, width, height);
    cairo_clip(cr);
    // The snow line lies 62 % of the way up: a peak 300 px high is white from 186 px above its
    // foot.
    const double capY = baseY - height * 0.62;
    cairo_move_to(cr, x - width / 2, baseY - height - 10);
    cairo_line_to(cr, x + width / 2, baseY - height - 10);
    cairo_line_to(cr, x + width / 2, capY);
    const int teeth = 6;
    // Runs from right to left, continuing from the right end of the snow line. Odd points hang 14
    // px below that line and even points rise 6 px above it, which makes the zig-zag.
    for (int i = teeth; i >= 0; --i) {
        const double tx = x - width / 2 + width * i / teeth;
        cairo_line_to(cr, tx, capY + ((i % 2) ? 14 : -6));
    }
    cairo_close_path(cr);
    setColor(cr, snow);
    cairo_fill(cr);
    cairo_restore(cr);
    // The contour comes after the clip is dropped and after the cap, so the snow does not cover
    // it.
    mountainPath(cr, x, baseY, width, height);
    setColor(cr, darker(rock, 0.2), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Melts the sky of a picture into the flat sky colour: the top rows of all of
// it (a stage taller than the picture shows that colour above), and, drawn
// before the ground, the right columns of the sky and the distant scenery, so
// that only the sky fades there and the ground runs on to the edge.
void fadeToSky(cairo_t* cr, double x0, double y0, double x1, double y1, unsigned skyColor) {
    const double r = ((skyColor >> 16) & 255) / 255.0;
    const double g = ((skyColor >> 8) & 255) / 255.0;
    const double b = (skyColor & 255) / 255.0;
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    // Both stops carry the same colour and differ in opacity alone, so nothing in the fade shifts
    // towards another hue.
    cairo_pattern_add_color_stop_rgba(p, 0, r, g, b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, r, g, b, 1);
    cairo_set_source(cr, p);
    // Paints the whole current clip: clear before (x0, y0), solid sky beyond (x1, y1). What is
    // already drawn past the end point is covered completely.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// For a 1200 px wide picture the fade runs from x 1060 to 1199, so the last column is pure sky
// colour.
void meltSkyRight(cairo_t* cr, int w, unsigned skyColor) { fadeToSky(cr, w - 140, 0, w - 1, 0, skyColor); }
void meltTop(cairo_t* cr, int w, unsigned skyColor) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, 130);
    cairo_clip(cr);
    // The fade runs upwards, clear at row 129 and solid at row 0. The themes call this last, so
    // tall scenery fades into the sky as well.
    fadeToSky(cr, 0, 129, 0, 0, skyColor);
    cairo_restore(cr);
}

// A far range of peaks along baseY, softened towards the sky colour.
void farRange(cairo_t* cr, int w, double baseY, double tallest, unsigned rock, unsigned snowCap, std::uint32_t seed,
              int peaks) {
    // Peaks are spread evenly and then shifted by up to 50 px: five peaks on 1200 px start from x
    // 120, 360, 600, 840 and 1080.
    Rng rng(seed);
    for (int i = 0; i < peaks; ++i) {
        const double x = (i + 0.5) * w / peaks + rng.range(-50, 50);
        const double height = rng.range(tallest * 0.6, tallest);
        // The width follows the height, so tall peaks are also broad. With tallest at 250 a peak
        // can be 525 px wide, enough to merge with its neighbours.
        const double width = rng.range(height * 1.5, height * 2.1);
        // A snowCap of 0 means bare peaks, so black cannot be used as a snow colour.
        if (snowCap)
            mountain(cr, x, baseY, width, height, rock, snowCap);
        else {
            mountainPath(cr, x, baseY, width, height);
            fillVertical(cr, lighter(rock, 0.12), rock, baseY - height, baseY, 0);
        }
    }
    // Solid rock below the peaks closes the gaps between their feet. It starts 1 px higher to
    // avoid a seam and runs past the canvas bottom; the callers paint nearer ground over it.
    cairo_rectangle(cr, 0, baseY - 1, w, 800);
    setColor(cr, rock);
    cairo_fill(cr);
}

// Clouds are spaced like the peaks of farRange, with up to 60 px of shift. They are 130 to 210 px
// wide and 0.42 times as high, and drawn without an outline, which suits their distance.
void skyClouds(cairo_t* cr, int w, double yTop, double yBottom, std::uint32_t seed, int count, unsigned shade) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5) * w / count + rng.range(-60, 60);
        const double cw = rng.range(130, 210);
        cloud(cr, x, rng.range(yTop, yBottom), cw, cw * 0.42, palette::white, shade, 0);
    }
}

void birds(cairo_t* cr, double x, double y, int count, unsigned c, std::uint32_t seed) {
    Rng rng(seed);
    setColor(cr, c);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        // Birds follow one another at 34 px, every second one 16 px lower, and the random shift
        // keeps the flock from looking like a grid.
        const double bx = x + i * 34 + rng.range(-8, 8);
        const double by = y + (i % 2) * 16 + rng.range(-6, 6);
        const double s = rng.range(7, 11);
        // Each bird is two arcs, one per wing, meeting at the body (bx, by).
        cairo_move_to(cr, bx - s, by - s * 0.3);
        cairo_curve_to(cr, bx - s * 0.5, by - s * 0.8, bx - s * 0.2, by - s * 0.4, bx, by);
        cairo_curve_to(cr, bx + s * 0.2, by - s * 0.4, bx + s * 0.5, by - s * 0.8, bx + s, by - s * 0.3);
        cairo_stroke(cr);
    }
}

// The size is the height of the tower; the roof ends at 1.22 times that. The sails turn around a
// point 0.95 up and are 0.9 long, so they clear the ground by at least 5 % of size and can rise to
// 1.85 times it.
void windmill(cairo_t* cr, double x, double groundY, double size) {
    cairo_move_to(cr, x - size * 0.22, groundY);
    cairo_line_to(cr, x - size * 0.13, groundY - size);
    cairo_line_to(cr, x + size * 0.13, groundY - size);
    cairo_line_to(cr, x + size * 0.22, groundY);
    cairo_close_path(cr);
    fillVertical(cr, 0xF4EBDD, 0xD9CBB4, groundY - size, groundY, 2, 0x8A7560);
    cairo_move_to(cr, x - size * 0.18, groundY - size + 2);
    cairo_line_to(cr, x, groundY - size * 1.22);
    cairo_line_to(cr, x + size * 0.18, groundY - size + 2);
    cairo_close_path(cr);
    fillOutlined(cr, 0xC8553D, 2, 0x7A3426);
    roundedRect(cr, x - size * 0.06, groundY - size * 0.28, size * 0.12, size * 0.28, size * 0.05);
    fillOutlined(cr, 0x8A5A34, 1.5);
    const double hx = x, hy = groundY - size * 0.95;
    for (int k = 0; k < 4; ++k) {
        // Saved and restored for each sail, or the translations and rotations would add up from
        // one to the next.
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        // Quarter turns plus 0.35 rad, about 20 degrees, so the sails do not stand as an upright
        // cross.
        cairo_rotate(cr, 0.35 + k * kPi / 2);
        cairo_rectangle(cr, -size * 0.05, -size * 0.9, size * 0.1, size * 0.82);
        fillOutlined(cr, 0xF8F3E8, 1.6, 0x8A7560);
        cairo_move_to(cr, 0, -size * 0.85);
        cairo_line_to(cr, 0, -size * 0.1);
        setColor(cr, 0x8A7560);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Drawn last, to cover the middle where the sails stop short of the centre.
    circle(cr, hx, hy, size * 0.06);
    fillOutlined(cr, 0x8A7560, 1.2);
}

void barn(cairo_t* cr, double x, double groundY, double size) {
    // The silo behind, then the barn with its white trim.
    roundedRect(cr, x + size * 0.55, groundY - size * 1.15, size * 0.32, size * 1.15, size * 0.16);
    // The silo begins at 0.55 of size to the right while the barn's wall reaches 0.6, so the barn,
    // painted next, overlaps its edge and the two join.
    fillVertical(cr, 0xD8DCE0, 0xAEB6BE, groundY - size * 1.15, groundY, 2, 0x6E7880);
    cairo_move_to(cr, x - size * 0.6, groundY);
    cairo_line_to(cr, x - size * 0.6, groundY - size * 0.55);
    cairo_line_to(cr, x, groundY - size * 0.95);
    cairo_line_to(cr, x + size * 0.6, groundY - size * 0.55);
    cairo_line_to(cr, x + size * 0.6, groundY);
    cairo_close_path(cr);
    fillVertical(cr, 0xD9473A, 0xB2352B, groundY - size, groundY, 2.2, 0x6E2620);
    roundedRect(cr, x - size * 0.2, groundY - size * 0.45, size * 0.4, size * 0.45, 2);
    fillOutlined(cr, 0xF6F0E6, 2, 0x6E2620);
    // Two diagonals across the door give its crossed boards.
    cairo_move_to(cr, x - size * 0.2, groundY - size * 0.45);
    cairo_line_to(cr, x + size * 0.2, groundY);
    cairo_move_to(cr, x + size * 0.2, groundY - size * 0.45);
    cairo_line_to(cr, x - size * 0.2, groundY);
    setColor(cr, 0xB2352B);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, x, groundY - size * 0.68, size * 0.08);
    fillOutlined(cr, 0xF6F0E6, 1.5, 0x6E2620);
}

// Centred on the envelope, not on the basket: it reaches r above y and 1.65 r below it. The ropes
// and basket go first, and the envelope is then painted over the upper rope ends.
void balloon(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x - r * 0.35, y + r * 0.95);
    cairo_line_to(cr, x - r * 0.22, y + r * 1.35);
    cairo_move_to(cr, x + r * 0.35, y + r * 0.95);
    cairo_line_to(cr, x + r * 0.22, y + r * 1.35);
    setColor(cr, 0x7A5A44);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, x - r * 0.25, y + r * 1.3, r * 0.5, r * 0.35, 2);
    fillOutlined(cr, 0xB07A48, 1.5, 0x6A4628);
    cairo_move_to(cr, x - r * 0.35, y + r * 0.95);
    cairo_curve_to(cr, x - r * 1.25, y + r * 0.3, x - r * 1.05, y - r, x, y - r);
    cairo_curve_to(cr, x + r * 1.05, y - r, x + r * 1.25, y + r * 0.3, x + r * 0.35, y + r * 0.95);
    cairo_close_path(cr);
    cairo_save(cr);
    // The preserved path is filled next, while the same shape as a clip trims the two stripes,
    // which at 1.1 r are taller than the envelope.
    cairo_clip_preserve(cr);
    fillShaded(cr, palette::orange, x, y, r, 0);
    for (int k = -1; k <= 1; k += 2) {
        ellipse(cr, x + k * r * 0.55, y, r * 0.22, r * 1.1);
        setColor(cr, palette::yellow, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Built from a wall and three towers whose measures are all fractions of size. The middle tower
// with its roof reaches 1.15 + 0.34 * 1.1, about 1.52 times size, so a castle of 150 needs some
// 229 px above its ground line.
void castle(cairo_t* cr, double x, double groundY, double size, unsigned wall, unsigned roof, unsigned line) {
    auto tower = [&](double tx, double width, double height) {
        cairo_rectangle(cr, tx - width / 2, groundY - height, width, height);
        fillVertical(cr, lighter(wall, 0.1), wall, groundY - height, groundY, 2, line);
        cairo_move_to(cr, tx - width * 0.62, groundY - height);
        cairo_line_to(cr, tx, groundY - height - width * 1.1);
        cairo_line_to(cr, tx + width * 0.62, groundY - height);
        cairo_close_path(cr);
        fillOutlined(cr, roof, 2, line);
        roundedRect(cr, tx - width * 0.14, groundY - height * 0.75, width * 0.28, width * 0.42, width * 0.14);
        fillOutlined(cr, darker(wall, 0.35), 0);
    };
    cairo_rectangle(cr, x - size * 0.55, groundY - size * 0.5, size * 1.1, size * 0.5);
    fillVertical(cr, lighter(wall, 0.1), wall, groundY - size * 0.5, groundY, 2, line);
    // Six battlements, 0.1 wide at a pitch of 0.2: the last one ends at -0.55 + 1.0 + 0.1 = 0.55,
    // flush with the end of the wall.
    for (int k = 0; k < 6; ++k) {
        cairo_rectangle(cr, x - size * 0.55 + k * size * 0.2, groundY - size * 0.58, size * 0.1, size * 0.09);
    }
    fillOutlined(cr, wall, 2, line);
    // The towers follow the wall, so the outer two hide its ends, and the middle one is painted
    // over the battlements.
    tower(x - size * 0.55, size * 0.26, size * 0.85);
    tower(x + size * 0.55, size * 0.26, size * 0.85);
    tower(x, size * 0.34, size * 1.15);
    roundedRect(cr, x - size * 0.1, groundY - size * 0.3, size * 0.2, size * 0.3, size * 0.1);
    fillOutlined(cr, darker(wall, 0.4), 1.5, line);
}

// The snowy flag changes the roof's fill and outline and leaves the rest of the cabin alone.
void cabin(cairo_t* cr, double x, double groundY, double size, bool snowy) {
    // A chimney with a curl of smoke, the log walls, a lit window and the roof.
    cairo_rectangle(cr, x + size * 0.22, groundY - size * 1.05, size * 0.14, size * 0.4);
    fillOutlined(cr, 0x9A8A80, 2, 0x5A4A40);
    // Four puffs drift up and to the right, growing from 0.07 to 0.145 of size while their opacity
    // falls from 0.55 to 0.25.
    for (int i = 0; i < 4; ++i) {
        circle(cr, x + size * (0.3 + i * 0.1), groundY - size * (1.15 + i * 0.18), size * (0.07 + i * 0.025));
        setColor(cr, palette::white, 0.55 - i * 0.1);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x - size * 0.5, groundY - size * 0.55, size, size * 0.55);
    fillVertical(cr, 0xA8703C, 0x7E4E28, groundY - size * 0.55, groundY, 2.2, 0x4E3018);
    // Three lines split the wall, 0.55 of size high, into four logs of about 0.137 each.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, x - size * 0.5, groundY - size * 0.55 + i * size * 0.137);
        cairo_line_to(cr, x + size * 0.5, groundY - size * 0.55 + i * size * 0.137);
    }
    setColor(cr, 0x5E3A1E, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, x - size * 0.32, groundY - size * 0.42, size * 0.22, size * 0.2, 2);
    fillOutlined(cr, 0xFFD86A, 2, 0x4E3018);
    roundedRect(cr, x + size * 0.05, groundY - size * 0.4, size * 0.22, size * 0.4, 2);
    fillOutlined(cr, 0x6A4020, 2, 0x4E3018);
    // The roof is painted last: it overlaps the top of the walls and hides the foot of the
    // chimney, which ends below the roof's slope.
    cairo_move_to(cr, x - size * 0.66, groundY - size * 0.5);
    cairo_line_to(cr, x, groundY - size * 0.95);
    cairo_line_to(cr, x + size * 0.66, groundY - size * 0.5);
    cairo_close_path(cr);
    fillOutlined(cr, snowy ? 0xF4FAFD : 0x7A4A2E, 2.2, snowy ? 0x7A9AAE : 0x4E3018);
}

// The trunk's width follows the height: at 480, t is 76.8 and the roots span 3.2 t, about 246 px.
// The crown tops out at 1.15 times height, so a tree standing at y 672 reaches y 120, just inside
// the rows that meltTop fades.
void giantTree(cairo_t* cr, double x, double groundY, double height) {
    // A wide old trunk with roots and a round door, under a canopy of its own.
    const double t = height * 0.16;
    cairo_move_to(cr, x - t * 1.6, groundY);
    cairo_curve_to(cr, x - t * 0.9, groundY - t * 0.4, x - t * 0.7, groundY - height * 0.3, x - t * 0.6,
                   groundY - height * 0.62);
    cairo_line_to(cr, x + t * 0.6, groundY - height * 0.62);
    cairo_curve_to(cr, x + t * 0.7, groundY - height * 0.3, x + t * 0.9, groundY - t * 0.4, x + t * 1.6, groundY);
    cairo_close_path(cr);
    fillVertical(cr, 0x8A6040, 0x6A4426, groundY - height * 0.62, groundY, 2.5, 0x3E2614);
    for (double k : {-0.3, 0.05, 0.35}) {
        cairo_move_to(cr, x + t * k, groundY - height * 0.58);
        cairo_curve_to(cr, x + t * (k + 0.1), groundY - height * 0.4, x + t * (k - 0.1), groundY - height * 0.25,
                       x + t * k, groundY - height * 0.12);
    }
    setColor(cr, 0x4E3018, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to 2 pi trace the upper half of the circle,
    // here the round top of the door.
    cairo_arc(cr, x, groundY - t * 0.55, t * 0.38, kPi, 2 * kPi);
    cairo_line_to(cr, x + t * 0.38, groundY);
    cairo_line_to(cr, x - t * 0.38, groundY);
    cairo_close_path(cr);
    fillOutlined(cr, 0xC0392B, 2, 0x3E2614);
    circle(cr, x + t * 0.2, groundY - t * 0.4, 2.5);
    setColor(cr, palette::yellow);
    cairo_fill(cr);
    const double cy = groundY - height * 0.75;
    cairo_new_path(cr);
    circle(cr, x, cy - height * 0.12, height * 0.28);
    circle(cr, x - height * 0.3, cy, height * 0.22);
    circle(cr, x + height * 0.3, cy, height * 0.22);
    circle(cr, x - height * 0.15, cy + height * 0.08, height * 0.2);
    circle(cr, x + height * 0.15, cy + height * 0.08, height * 0.2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    setColor(cr, 0x2E5E2E);
    // The fill covers half of this stroke, which leaves 2.5 px showing, the same outline as the
    // trunk's.
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    fillShaded(cr, 0x4F8E44, x, cy, height * 0.45, 0);
    // Lanterns hanging from the boughs.
    for (double k : {-0.32, 0.1, 0.36}) {
        // The lanterns hang across the width of the crown and are painted after it. Their strings,
        // 8 px long, and their bodies are in fixed pixels and do not scale with the tree.
        const double lx = x + height * k;
        const double ly = cy + height * 0.2;
        cairo_move_to(cr, lx, ly - 14);
        cairo_line_to(cr, lx, ly - 6);
        setColor(cr, 0x3E2614);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        ellipse(cr, lx, ly, 6, 8);
        fillOutlined(cr, 0xFFD86A, 1.5, 0x8A5A20);
    }
}

void ruin(cairo_t* cr, double x, double groundY, double size) {
    // A broken stone tower beside an arch, overgrown with ivy.
    const unsigned stone = 0xB8B0A0, line = 0x5E5648;
    cairo_move_to(cr, x - size * 0.25, groundY);
    cairo_line_to(cr, x - size * 0.25, groundY - size * 1.2);
    cairo_line_to(cr, x - size * 0.12, groundY - size * 1.28);
    cairo_line_to(cr, x, groundY - size * 1.16);
    cairo_line_to(cr, x + size * 0.1, groundY - size * 1.24);
    cairo_line_to(cr, x + size * 0.25, groundY - size * 1.05);
    cairo_line_to(cr, x + size * 0.25, groundY);
    cairo_close_path(cr);
    fillVertical(cr, lighter(stone, 0.1), darker(stone, 0.1), groundY - size * 1.3, groundY, 2.2, line);
    // Seven courses of stone, the highest at 0.98 of size, which stays under the lowest point of
    // the broken top at 1.05.
    for (int row = 1; row < 8; ++row) {
        const double y = groundY - row * size * 0.14;
        cairo_move_to(cr, x - size * 0.25, y);
        cairo_line_to(cr, x + size * 0.25, y);
    }
    setColor(cr, line, 0.4);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    roundedRect(cr, x - size * 0.07, groundY - size * 0.95, size * 0.14, size * 0.22, size * 0.07);
    fillOutlined(cr, 0x4A4438, 0);
    // The arch.
    const double ax = x + size * 0.75;
    cairo_new_path(cr);
    cairo_move_to(cr, ax - size * 0.45, groundY);
    cairo_line_to(cr, ax - size * 0.45, groundY - size * 0.55);
    // Over the top along the outer curve, then back along the inner one in the opposite direction,
    // so the arch is a single closed band 0.17 of size thick.
    cairo_arc(cr, ax, groundY - size * 0.55, size * 0.45, kPi, 2 * kPi);
    cairo_line_to(cr, ax + size * 0.45, groundY);
    cairo_line_to(cr, ax + size * 0.28, groundY);
    cairo_line_to(cr, ax + size * 0.28, groundY - size * 0.55);
    cairo_arc_negative(cr, ax, groundY - size * 0.55, size * 0.28, 0, kPi);
    cairo_line_to(cr, ax - size * 0.28, groundY);
    cairo_close_path(cr);
    fillVertical(cr, lighter(stone, 0.1), darker(stone, 0.1), groundY - size, groundY, 2.2, line);
    // A fixed seed, so the ivy does not depend on the caller. The leaves are kept to the tower's
    // width and its lower 0.9 of size.
    Rng rng(77);
    for (int i = 0; i < 26; ++i) {
        const double lx = x - size * 0.25 + rng.range(0, size * 0.5);
        const double ly = groundY - rng.range(0, size * 0.9);
        ellipse(cr, lx, ly, 5, 3.5);
        setColor(cr, i % 2 ? 0x4F9350 : 0x3E7E3E);
        cairo_fill(cr);
    }
}

// Draws the upper half of six rings around (cx, cy), which leaves the ends to be hidden by
// whatever is painted in front.
void rainbow(cairo_t* cr, double cx, double cy, double r) {
    const unsigned bands[6] = {0xF28C8C, 0xF5B26B, 0xF7E08A, 0xA6D98A, 0x8AC4E8, 0xB9A2E8};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // The radius shrinks by 12 per band, the same as the line width, so the bands touch
        // without gaps: r 420 gives 420, 408 and so on down to 360.
        cairo_arc(cr, cx, cy, r - i * 12, kPi, 2 * kPi);
        setColor(cr, bands[i], 0.55);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    }
}

// The cliff is about three times as wide as the fall, whose water is width px across. Painting
// runs from back to front: rock, water, streaks, spray.
void waterfall(cairo_t* cr, double x, double topY, double bottomY, double width) {
    // A grey cliff with the fall pouring down its face into a pool of spray.
    cairo_move_to(cr, x - width * 1.6, bottomY);
    cairo_line_to(cr, x - width * 1.3, topY + 30);
    cairo_line_to(cr, x - width * 0.6, topY);
    cairo_line_to(cr, x + width * 0.9, topY + 10);
    cairo_line_to(cr, x + width * 1.5, topY + 60);
    cairo_line_to(cr, x + width * 1.8, bottomY);
    cairo_close_path(cr);
    fillVertical(cr, 0xA3A8A6, 0x7D8583, topY, bottomY, 2, 0x55605C);
    cairo_rectangle(cr, x - width / 2, topY + 4, width, bottomY - topY - 4);
    fillVertical(cr, 0xE6F6FB, 0xBFE6F2, topY, bottomY, 0);
    setColor(cr, 0x9ACFE0, 0.9);
    cairo_set_line_width(cr, 2);
    for (double k : {-0.3, 0.0, 0.25}) {
        cairo_move_to(cr, x + width * k, topY + 10);
        cairo_line_to(cr, x + width * k, bottomY);
    }
    cairo_stroke(cr);
    // Seven puffs spaced 0.27 of width apart run from 0.8 left of the fall to 0.82 right of it,
    // covering the line where the water meets its foot.
    for (int i = 0; i < 7; ++i) {
        circle(cr, x - width * 0.8 + i * width * 0.27, bottomY - 4 + (i % 2) * 5, width * 0.22);
        setColor(cr, palette::white, 0.85);
        cairo_fill(cr);
    }
}

void aurora(cairo_t* cr, int w, double y, std::uint32_t seed) {
    Rng rng(seed);
    const unsigned colours[3] = {0x7CF2B8, 0x9AF0E0, 0xC9A2F2};
    for (int band = 0; band < 3; ++band) {
        const double base = y + band * 45;
        const double p = rng.range(0, 2 * kPi);
        cairo_new_path(cr);
        // The first point has no current point before it, so cairo treats it as a move. The upper
        // edge is traced to the right and the lower edge back to the left, which closes into a
        // ribbon.
        for (int x = -20; x <= w + 20; x += 10) cairo_line_to(cr, x, base + 28 * std::sin(x / 210.0 + p));
        for (int x = w + 20; x >= -20; x -= 10)
            cairo_line_to(cr, x, base + 70 + 18 * std::sin(x / 160.0 + p * 1.3));
        cairo_close_path(cr);
        // The gradient spans exactly what the ribbon can reach: the upper edge rises at most 28
        // above base and the lower one falls at most 70 + 18 = 88 below it. Both ends are fully
        // clear, so the ribbon has no hard border.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, base - 28, 0, base + 88);
        const unsigned c = colours[band];
        cairo_pattern_add_color_stop_rgba(g, 0, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.4, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// Each star is filled separately because each has an opacity of its own.
void stars(cairo_t* cr, int w, double yTop, double yBottom, std::uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        circle(cr, rng.range(0, w), rng.range(yTop, yBottom), rng.range(0.8, 2.2));
        setColor(cr, palette::white, rng.range(0.5, 0.95));
        cairo_fill(cr);
    }
}

// The ordinary castle in pale blue walls, roofs and lines.
void iceCastle(cairo_t* cr, double x, double groundY, double size) {
    castle(cr, x, groundY, size, 0xCFEFF8, 0x8FD0EA, 0x4F8FAA);
}

void igloo(cairo_t* cr, double x, double groundY, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, groundY, r, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillVertical(cr, 0xFFFFFF, 0xD6EAF4, groundY - r, groundY, 2.2, 0x7A9AAE);
    for (int row = 1; row < 4; ++row) {
        const double y = groundY - row * r / 4;
        // Half the chord of the dome at this height, by Pythagoras: for r 60 and row 2 the line
        // lies 30 px up, and the root of 3600 - 900 gives about 52. Rows stay below the top, so
        // the root is of a positive number.
        const double half = std::sqrt(r * r - (groundY - y) * (groundY - y));
        cairo_move_to(cr, x - half, y);
        cairo_line_to(cr, x + half, y);
    }
    setColor(cr, 0x9AB8CA, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x + r * 0.35, groundY, r * 0.32, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillOutlined(cr, 0x3E5E72, 2, 0x7A9AAE);
}

// All measures are fixed pixels: the figure is 94 px tall, and its head, from 54 to 94, sinks 6 px
// into the body.
void snowman(cairo_t* cr, double x, double groundY) {
    circle(cr, x, groundY - 30, 30);
    fillShaded(cr, palette::white, x, groundY - 30, 30, 2.5, 0x7A9AAE);
    circle(cr, x, groundY - 74, 20);
    fillShaded(cr, palette::white, x, groundY - 74, 20, 2.5, 0x7A9AAE);
    cairo_move_to(cr, x, groundY - 72);
    cairo_line_to(cr, x + 16, groundY - 68);
    cairo_line_to(cr, x, groundY - 66);
    cairo_close_path(cr);
    fillOutlined(cr, palette::orange, 1.2);
    circle(cr, x - 7, groundY - 79, 2.2);
    circle(cr, x + 6, groundY - 79, 2.2);
    setColor(cr, palette::outline);
    cairo_fill(cr);
    // The scarf comes last and covers the band where the two balls overlap.
    roundedRect(cr, x - 20, groundY - 60, 40, 8, 4);
    fillOutlined(cr, palette::red, 1.8);
}

// Three tiers, each 0.26 of size high and 0.28 of size narrower than the one below. A size of 330
// gives widths of 330, 238 and 145 px.
void cakeMountain(cairo_t* cr, double x, double groundY, double size) {
    const unsigned sponge[3] = {0xF7D9A8, 0xF5C2D8, 0xFBEFD6};
    const unsigned cream = 0xFFFFFF, line = 0xC99AB0;
    for (int tier = 0; tier < 3; ++tier) {
        const double tw = size * (1.0 - tier * 0.28);
        const double th = size * 0.26;
        const double y = groundY - tier * th;
        roundedRect(cr, x - tw / 2, y - th, tw, th, 8);
        fillVertical(cr, sponge[tier], darker(sponge[tier], 0.08), y - th, y, 2.2, line);
        // Icing dripping over the edge.
        cairo_new_path(cr);
        cairo_move_to(cr, x - tw / 2 + 2, y - th + 2);
        const int drips = 7;
        // Each drip starts where the previous one ended, so the icing is a single outline that
        // closes straight across the top. Every second drip is pulled 6 px further down.
        for (int i = 0; i < drips; ++i) {
            const double x0 = x - tw / 2 + 2 + i * (tw - 4) / drips;
            const double x1 = x0 + (tw - 4) / drips;
            cairo_curve_to(cr, x0, y - th + 18 + (i % 2) * 6, x1, y - th + 18 + (i % 2) * 6, x1, y - th + 2);
        }
        cairo_close_path(cr);
        setColor(cr, tier == 1 ? 0xFFF3F7 : cream);
        cairo_fill(cr);
    }
    // Three tiers of 0.26 put the top of the cake at 0.78 of size, where the cherry sits. Change
    // this along with the tier height.
    const double topY = groundY - size * 0.78;
    circle(cr, x, topY - 16, 16);
    fillShaded(cr, palette::red, x, topY - 16, 16, 2, 0x8E2A24);
    cairo_move_to(cr, x + 2, topY - 30);
    cairo_curve_to(cr, x + 4, topY - 44, x + 14, topY - 50, x + 22, topY - 50);
    setColor(cr, 0x6B8E23);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void gingerbreadHouse(cairo_t* cr, double x, double groundY, double size) {
    const unsigned dough = 0xC07A40, line = 0x6A3A18;
    cairo_rectangle(cr, x - size * 0.5, groundY - size * 0.6, size, size * 0.6);
    fillVertical(cr, lighter(dough, 0.1), dough, groundY - size * 0.6, groundY, 2.2, line);
    cairo_move_to(cr, x - size * 0.65, groundY - size * 0.55);
    cairo_line_to(cr, x, groundY - size * 1.05);
    cairo_line_to(cr, x + size * 0.65, groundY - size * 0.55);
    cairo_close_path(cr);
    fillOutlined(cr, 0x8A4A24, 2.2, line);
    cairo_move_to(cr, x - size * 0.6, groundY - size * 0.56);
    // Eight scallops of 0.15 run from -0.6 to 0.6 of size, just inside the eaves at 0.65. They
    // continue the path begun by the move above and are stroked together as one line of icing.
    for (int i = 0; i < 8; ++i) {
        const double x0 = x - size * 0.6 + i * size * 0.15;
        cairo_curve_to(cr, x0 + size * 0.02, groundY - size * 0.48, x0 + size * 0.13, groundY - size * 0.48,
                       x0 + size * 0.15, groundY - size * 0.56);
    }
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    roundedRect(cr, x - size * 0.12, groundY - size * 0.34, size * 0.24, size * 0.34, size * 0.12);
    fillOutlined(cr, 0xF5A0C0, 2, line);
    for (double k : {-0.34, 0.34}) {
        roundedRect(cr, x + size * k - size * 0.09, groundY - size * 0.45, size * 0.18, size * 0.16, 3);
        fillOutlined(cr, 0xFFE08A, 2, palette::white);
    }
    const unsigned gum[3] = {palette::red, palette::frogGreen, palette::blue};
    for (int i = 0; i < 5; ++i) {
        circle(cr, x - size * 0.4 + i * size * 0.2, groundY - size * 0.68 + (i % 2) * 10, 6);
        fillOutlined(cr, gum[i % 3], 1.2, line);
    }
}

// The cone comes first and the scoop closes its mouth: at that height the scoop is about 0.8 r
// wide to each side, the same as the cone. The tip ends 0.6 r below groundY and the scoop tops out
// 2.05 r above it.
void iceCreamHill(cairo_t* cr, double x, double groundY, double r, unsigned scoop) {
    cairo_move_to(cr, x - r * 0.8, groundY - r * 0.9);
    cairo_line_to(cr, x, groundY + r * 0.6);
    cairo_line_to(cr, x + r * 0.8, groundY - r * 0.9);
    cairo_close_path(cr);
    fillVertical(cr, 0xE8B070, 0xC8884A, groundY - r, groundY, 2, 0x8A5A2A);
    circle(cr, x, groundY - r * 1.2, r * 0.85);
    fillShaded(cr, scoop, x, groundY - r * 1.2, r * 0.85, 2, darker(scoop, 0.35));
}

// ---------------------------------------------------------------- the themes

void field(cairo_t* cr, int w, int h, int variant) {
    // The colour tables have one entry per variant, so variant must be 0 to 2. Painting goes from
    // far to near, and each ridge covers the lower part of what stands behind it.
    const unsigned horizon[3] = {0xCFEAF4, 0xD6EEDF, 0xF6C89A};
    const unsigned far[3] = {0xB9D9C8, 0xC3DDB4, 0xD9CFA6};
    const unsigned mid[3] = {0x9BCB6A, 0xA6CF5E, 0xBFC262};
    const unsigned near[3] = {0x7DBB4A, 0x86BF44, 0x9EB24A};
    sky(cr, w, h, kFieldSky, horizon[variant], 520);
    // Distant scenery, one look per field.
    if (variant == 0) {  // spring: blue mountains, fair-weather clouds and a windmill on the far hill
        farRange(cr, w, 470, 250, 0x8FB2CC, 0xF4FAFD, 11, 5);
        skyClouds(cr, w, 150, 250, 12, 4, 0xC6DCE6);
        ridge(cr, w, h, 500, 50, 700, far[variant], mix(far[variant], mid[variant], 0.5), 10);
        // The ridge arguments repeat those of the line above, which puts the mill on that hill;
        // the extra 6 px set its foot into the slope.
        windmill(cr, 330, ridgeY(330, 500, 50, 700, 10) + 6, 120);
    } else if (variant == 1) {  // summer: patchwork hills and a hot-air balloon
        // The baselines step down from 360 to 500, so each nearer hill leaves a strip of the one
        // behind it in view.
        ridge(cr, w, h, 360, 70, 900, 0xB4D49A, 0xA2C888, 13);
        ridge(cr, w, h, 410, 55, 560, 0xDCCB72, 0xD0BE66, 17);  // a field of wheat
        ridge(cr, w, h, 460, 60, 650, 0x8FBE66, 0x84B45C, 14);
        ridge(cr, w, h, 500, 40, 520, far[variant], mix(far[variant], mid[variant], 0.5), 11);
        balloon(cr, 820, 250, 55);
        balloon(cr, 330, 330, 26);
    } else {  // evening: a low sun, lilac peaks and a castle on a hill
        // The sun goes before the mountains, whose rock below y 480 cuts off its lowest edge.
        circle(cr, 880, 410, 80);
        setColor(cr, 0xFFF1C9, 0.9);
        cairo_fill(cr);
        farRange(cr, w, 480, 280, 0xB49CC6, 0, 15, 4);
        ridge(cr, w, h, 500, 70, 800, 0xB9B08E, mix(far[variant], mid[variant], 0.5), 12);
        castle(cr, 420, ridgeY(420, 500, 70, 800, 12) + 10, 150, 0xC9B89A, 0x8A5A6A, 0x5E4A40);
        birds(cr, 650, 260, 5, 0x7A6A6A, 16);
    }
    // This belongs between the scenery and the ground: earlier, the scenery would stand unfaded at
    // the right edge; later, the ground would fade too.
    meltSkyRight(cr, w, kFieldSky);
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + i * 190 + variant * 40;
        // The trees are planted on the crest of the next ridge before it is painted, so it covers
        // the lowest 10 px of their trunks. Its arguments must stay equal to those in the ridge
        // call after the loop.
        roundTree(cr, x, ridgeY(x, 600, 45, 520, 20 + variant) + 10, 70 + (i % 3) * 14,
                  mix(mid[variant], 0x3E8E2F, 0.35), 0);
    }
    ridge(cr, w, h, 600, 45, 520, mid[variant], mix(mid[variant], near[variant], 0.6), 20 + variant);
    if (variant == 1) {  // a red barn and a fence along the near meadow
        // Seed 21 is 20 + variant in this branch, so the barn stands on the ridge just painted, 14
        // px in front of its crest.
        barn(cr, 900, ridgeY(900, 600, 45, 520, 21) + 14, 110);
        for (int x = 20; x < w; x += 36) {
            // The posts follow the crest of the near meadow, painted next: 34 px show above it and
            // the lowest 6 px are hidden by it. The seed must match that ridge.
            const double y = ridgeY(x, 680, 30, 900, 30 + variant);
            roundedRect(cr, x, y - 34, 9, 40, 3);
            fillOutlined(cr, 0xE9D4AE, 2, 0xA88A62);
        }
    }
    ridge(cr, w, h, 680, 30, 900, near[variant], darker(near[variant], 0.12), 30 + variant);
    grassTufts(cr, w, 690, h, 40 + variant, 90, darker(near[variant], 0.18));
    flowers(cr, w, 700, h - 8, 50 + variant, 70);
    meltTop(cr, w, kFieldSky);
}

void forest(cairo_t* cr, int w, int h, int variant) {
    // Canopy tones per variant: light, pine-mixed, deep, old giants, autumn.
    const unsigned far[5] = {0x9FCFB8, 0x8EC2B0, 0x6FA38C, 0x92C4AE, 0xD9C59A};
    const unsigned mid[5] = {0x74B85A, 0x5FA65A, 0x3F8348, 0x66AA56, 0xE09A4A};
    const unsigned near[5] = {0x5EA544, 0x4D9446, 0x35703A, 0x558F45, 0xD0703A};
    const unsigned floor[5] = {0x7FAE48, 0x6E9E46, 0x4E7A3A, 0x6A9A48, 0xA88A4A};
    sky(cr, w, h, kForestSky, 0xCDEBF2, 420);
    // One generator serves the whole picture. An extra or missing draw anywhere shifts every later
    // position and size taken from it.
    Rng rng(static_cast<std::uint32_t>(60 + variant));
    // Distant scenery, one look per wood.
    switch (variant) {
        case 0:  // light woods below snowy blue peaks
            farRange(cr, w, 470, 300, 0x86AFC8, 0xF4FAFD, 64, 4);
            skyClouds(cr, w, 120, 200, 65, 3, 0xB5D4E3);
            break;
        case 1:  // pines below a cliff with a waterfall
            farRange(cr, w, 470, 200, 0x9DBFCB, 0, 66, 6);
            // The cliff ends at y 520, lower than the far ridge painted after the switch can dip,
            // 470 + 40 = 510, so no gap opens under it.
            waterfall(cr, 250, 170, 520, 60);
            break;
        case 2:  // the deep wood: misty ridges of pines, one behind the other
            for (int layer = 0; layer < 3; ++layer) {
                // Bases at 300, 370 and 440, with the tone moving from hazy to dark green as the
                // layers come closer. Each layer's rectangle starts above the feet of its pines,
                // which turns them into a solid ridge of treetops.
                const double base = 300 + layer * 70;
                const unsigned tone = mix(0x6C9C96, 0x3E6E5A, layer / 2.0);
                for (int i = 0; i < 26; ++i)
                    pine(cr, i * 48 + rng.range(-10, 10) + layer * 20, base + 40, rng.range(110, 160), tone, false, 0);
                cairo_rectangle(cr, 0, base + 20, w, 400);
                setColor(cr, tone);
                cairo_fill(cr);
            }
            break;
        case 3:  // old giants under a rainbow over green hills
            // Centre 560 and radius 420 put the crown of the bow at about y 140, just below the
            // rows that meltTop fades. The ridges painted later hide its feet.
            rainbow(cr, 560, 560, 420);
            ridge(cr, w, h, 400, 60, 800, 0xA9CDB0, 0x9CC4A4, 67);
            break;
        default:  // autumn: red and orange hills below purple peaks, and birds going south
            farRange(cr, w, 440, 220, 0xB8A2C0, 0, 68, 5);
            ridge(cr, w, h, 420, 50, 700, 0xE8B888, 0xE0A878, 69);
            birds(cr, 600, 200, 6, 0x6A5A5A, 70);
            break;
    }
    ridge(cr, w, h, 470, 40, 600, far[variant], far[variant], 61 + variant);
    meltSkyRight(cr, w, kForestSky);
    for (int i = 0; i < 14; ++i) {
        const double x = i * 90 + rng.range(-20, 20);
        // In variants 1 and 2 every second tree is a pine; the other variants have round trees
        // alone.
        if ((variant == 1 || variant == 2) && i % 2)
            pine(cr, x, 560, rng.range(150, 200), mix(far[variant], 0x2F6E4A, 0.4), false, 0);
        else
            roundTree(cr, x, 560, rng.range(120, 160), mix(far[variant], mid[variant], 0.5), 0);
    }
    ridge(cr, w, h, 560, 25, 500, mix(far[variant], mid[variant], 0.5), mid[variant], 62 + variant);
    // Painted after the middle ridge, whose crest lies no lower than 560 + 25 = 585, so the ruin's
    // foot at 610 rests on that slope. It spans x 805 to 1066, which the gap below takes into
    // account.
    if (variant == 3) ruin(cr, 850, 610, 180);
    // The near trees leave room for each wood's landmark.
    const double gapFrom = variant == 0 ? 760 : variant == 2 ? 500 : variant == 3 ? 760 : 2000;
    // Variants 1 and 4 get 2000 for both ends: no x lies strictly between equal bounds, so no tree
    // is left out.
    const double gapTo = variant == 0 ? 1000 : variant == 2 ? 760 : variant == 3 ? 1110 : 2000;
    for (int i = 0; i < 9; ++i) {
        const double x = 60 + i * 140 + rng.range(-25, 25);
        const double size = variant == 3 ? rng.range(220, 280) : rng.range(160, 210);
        // The skip comes after both random draws, so moving a gap leaves the remaining trees where
        // they were.
        if (x > gapFrom && x < gapTo) continue;
        if (variant == 1 && i % 3 == 1)
            pine(cr, x, 660, size * 1.2, mix(near[variant], 0x2F6E4A, 0.3), false, 2.5);
        else
            roundTree(cr, x, 660, size, mix(near[variant], kForestSky, 0.12), 2.5);
    }
    // The cabin and the giant tree go before the floor, which is then painted over whatever part
    // of them lies below its crest.
    if (variant == 0) cabin(cr, 880, 668, 130, false);
    if (variant == 2) giantTree(cr, 630, 672, 480);
    ridge(cr, w, h, 670, 18, 700, floor[variant], darker(floor[variant], 0.15), 63 + variant, 2.5);
    // The stem is drawn first and the half-round cap over its upper end, with red and orange
    // taking turns.
    if (variant == 2) {  // mushrooms on the floor
        for (int i = 0; i < 8; ++i) {
            const double x = 70 + i * 150 + rng.range(-30, 30);
            const double y = 720 + rng.range(0, 50);
            roundedRect(cr, x - 4, y - 14, 8, 15, 3);
            fillOutlined(cr, palette::belly, 1.5);
            cairo_new_path(cr);
            cairo_arc(cr, x, y - 12, 12, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillOutlined(cr, i % 2 ? palette::red : palette::orange, 1.5);
        }
    }
    // Autumn gets 120 leaves in three colours in place of the grass tufts; flowers are left to
    // variant 0.
    if (variant == 4) {  // fallen leaves
        for (int i = 0; i < 120; ++i) {
            ellipse(cr, rng.range(0, w), rng.range(690, h), rng.range(3, 6), rng.range(2, 3.5));
            setColor(cr, i % 3 == 0 ? palette::yellow : (i % 3 == 1 ? palette::orange : palette::red), 0.85);
            cairo_fill(cr);
        }
    } else {
        grassTufts(cr, w, 690, h, 70 + variant, 80, darker(floor[variant], 0.2));
        if (variant == 0) flowers(cr, w, 700, h - 8, 80, 40);
    }
    meltTop(cr, w, kForestSky);
}

void snow(cairo_t* cr, int w, int h, int variant) {
    const unsigned skyColor = variant == 2 ? kSnowSky2 : kSnowSky1;
    const unsigned horizon = variant == 2 ? 0xF2FAFC : 0x58BFCB;
    sky(cr, w, h, skyColor, horizon, 520);
    // Shared by the random placements below, so the branches, which draw different amounts, lead
    // to different pines and specks later on.
    Rng rng(static_cast<std::uint32_t>(90 + variant));
    const unsigned rock = variant == 2 ? 0xA9C6D6 : 0x5E9CB0;
    if (variant == 0) {  // a polar night: stars, the northern lights, a pale moon over the range
        stars(cr, w, 120, 420, 95, 90);
        aurora(cr, w, 150, 96);
        circle(cr, 860, 250, 60);
        setColor(cr, 0xF4FBF6, 0.85);
        cairo_fill(cr);
        // The mountains stand at y 640, below the lowest point of the next ridge's crest, 580 + 35
        // = 615, so their flat feet stay hidden.
        for (int i = 0; i < 5; ++i) {
            const double x = 80 + i * 270 + rng.range(-40, 40);
            mountain(cr, x, 640, rng.range(360, 460), rng.range(280, 340), rock, 0xF4FAFD);
        }
    } else if (variant == 1) {  // a starlit ice castle on rounded snowy hills
        stars(cr, w, 120, 380, 97, 50);
        ridge(cr, w, h, 430, 80, 900, 0x7FC3CF, 0x9FD3DC, 98);
        // The arguments repeat those of the ridge above. The castle stands 50 px below its crest,
        // on the slope rather than on the skyline.
        const double base = ridgeY(620, 430, 80, 900, 98) + 50;
        // A level mound under the castle. It reaches 230 px to each side, while the castle with
        // its roofs takes about 149, so no corner hangs over the slope.
        ellipse(cr, 620, base + 16, 230, 44);
        setColor(cr, 0x86C6D1);  // the hill's own colour there
        cairo_fill(cr);
        iceCastle(cr, 620, base, 210);
    } else {  // bright day: one great peak, a cable car and soft clouds
        skyClouds(cr, w, 140, 230, 99, 3, 0xC8DDE6);
        for (int i = 0; i < 4; ++i) {
            const double x = 120 + i * 330 + rng.range(-30, 30);
            mountain(cr, x, 640, rng.range(300, 380), rng.range(200, 260), rock, 0xF4FAFD);
        }
        // Painted after the smaller peaks so that it stands in front of them. Its top is at 640 -
        // 500 = 140, just clear of the rows that meltTop fades.
        mountain(cr, 560, 640, 620, 500, darker(rock, 0.1), 0xFFFFFF);
        cairo_move_to(cr, 0, 300);
        cairo_line_to(cr, w, 190);
        setColor(cr, 0x4E5E6A);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        roundedRect(cr, 820, 214, 44, 32, 6);
        fillOutlined(cr, palette::red, 2, 0x6E2620);
        cairo_move_to(cr, 842, 214);
        cairo_line_to(cr, 842, 206);
        setColor(cr, 0x4E5E6A);
        cairo_stroke(cr);
    }
    // As in the fields, the sky and the distance fade before the first near ridge is laid down.
    meltSkyRight(cr, w, skyColor);
    ridge(cr, w, h, 580, 35, 600, 0xDDEEF5, 0xC9E2EE, 91 + variant);
    for (int i = 0; i < 12; ++i) {
        const double x = 40 + i * 100 + rng.range(-20, 20);
        // The skip happens before the pine's height is drawn, so changing this span also changes
        // the pines that follow it.
        if (variant == 1 && x > 480 && x < 760) continue;  // the castle's approach
        // Planted on the crest of the ridge painted next, with its arguments, and sunk 12 px so
        // that the snow covers the foot.
        pine(cr, x, ridgeY(x, 660, 25, 700, 92 + variant) + 12, rng.range(110, 160), 0x3F8A6E, true, 2.2);
    }
    ridge(cr, w, h, 660, 25, 700, 0xF4FAFD, 0xDCECF4, 92 + variant, 2.2);
    if (variant == 1) snowman(cr, 900, 750);
    if (variant == 2) {
        igloo(cr, 300, 740, 60);
        for (int i = 0; i < 5; ++i) {  // slalom flags
            const double x = 700 + i * 90;
            // The flags alternate between y 720 and 750 and between red and blue, which gives the
            // zig-zag of a course.
            const double y = 720 + (i % 2) * 30;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - 46);
            setColor(cr, 0x4E5E6A);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            cairo_move_to(cr, x, y - 46);
            cairo_line_to(cr, x + 22, y - 38);
            cairo_line_to(cr, x, y - 30);
            cairo_close_path(cr);
            fillOutlined(cr, i % 2 ? palette::blue : palette::red, 1.2);
        }
    }
    // Faint specks that give the snow some grain. They start at y 700, below the lowest the near
    // crest can dip, 660 + 25 = 685, so none lands in the sky.
    for (int i = 0; i < 60; ++i) {
        circle(cr, rng.range(0, w), rng.range(700, h), rng.range(1, 2.5));
        setColor(cr, 0xBFDCEA, 0.8);
        cairo_fill(cr);
    }
    meltTop(cr, w, skyColor);
}

void sweets(cairo_t* cr, int w, int h, int variant) {
    // Variant is used as a switch here: 0 for the cotton-candy land, anything else for the
    // ice-cream one, though the seeds and the river expect 1.
    sky(cr, w, h, kSweetsSky, variant ? 0xFFF0D8 : 0xFCE0EE, 520);
    Rng rng(static_cast<std::uint32_t>(120 + variant));
    if (variant == 0) {  // cotton-candy clouds and a cake as big as a mountain
        for (int i = 0; i < 4; ++i) cloud(cr, 150 + i * 300, 170 + (i % 2) * 50, 190, 80, 0xFFE6F0, 0xF5B2CC, 0);
        ridge(cr, w, h, 470, 50, 800, 0xF3D2E4, 0xEEC4DA, 124);
        cakeMountain(cr, 380, 520, 330);
    } else {  // ice-cream hills, a chocolate river and a gingerbread house
        ridge(cr, w, h, 470, 40, 700, 0xF5E2C8, 0xF0D6B6, 125);
        const unsigned scoops[5] = {0xF5B2CC, 0xFFF3D6, 0x9A6A4A, 0xB8E6C8, 0xF7E08A};
        // One scoop colour per hill, so the loop count must match the table. The radii run 70, 84,
        // 98, 70, 84, and every second hill sits 30 px lower.
        for (int i = 0; i < 5; ++i) iceCreamHill(cr, 110 + i * 250, 450 + (i % 2) * 30, 70 + (i % 3) * 14, scoops[i]);
    }
    meltSkyRight(cr, w, kSweetsSky);
    ridge(cr, w, h, 560, 50, 600, variant ? 0xD8A878 : 0xF9C6DA, variant ? 0xC8966A : 0xF5B2CC, 121 + variant);
    if (variant == 1) {
        // The chocolate river winding across the near hills.
        cairo_move_to(cr, -10, 640);
        // The far bank runs to the right and the near bank returns with the same points 40 px
        // lower, so the river is equally wide throughout. Both ends lie outside the canvas, which
        // hides the outline there.
        cairo_curve_to(cr, 300, 600, 600, 680, w + 10, 620);
        cairo_line_to(cr, w + 10, 660);
        cairo_curve_to(cr, 600, 720, 300, 640, -10, 680);
        cairo_close_path(cr);
        fillVertical(cr, 0x8A5A3A, 0x6A4028, 600, 700, 2, 0x4A2A18);
        // Seed 122 is 121 + variant in this branch, the ridge painted just before the river; the
        // house stands 40 px down its slope.
        gingerbreadHouse(cr, 880, ridgeY(880, 560, 50, 600, 122) + 40, 150);
    }
    for (int i = 0; i < 8; ++i) {
        const double x = 70 + i * 150 + rng.range(-30, 30);
        // Keeps the lollipops away from the gingerbread house, whose roof spans about 782 to 978.
        // Because the skip precedes the other draws, changing the span alters the lollipops after
        // it.
        if (variant == 1 && x > 760 && x < 1000) continue;
        const double y = ridgeY(x, 650, 30, 700, 122 + variant);
        const double stick = rng.range(70, 110);
        // The stick runs 10 px below the crest, where the ridge painted after the loop covers its
        // end.
        roundedRect(cr, x - 3, y - stick, 6, stick + 10, 3);
        fillOutlined(cr, palette::white, 2, 0xC99AB0);
        const double r = rng.range(22, 32);
        // The disc's centre lies 0.6 r above the stick's top, so the stick's end disappears behind
        // the candy.
        circle(cr, x, y - stick - r * 0.6, r);
        fillShaded(cr, i % 2 ? 0x9FD8F5 : palette::yellow, x, y - stick - r * 0.6, r, 2.5, 0xC99AB0);
        cairo_new_path(cr);
        // The angle runs through 6 pi, three full turns, while the radius grows evenly from 0 to
        // r, which draws the swirl from the middle to the rim.
        for (double a = 0; a < 6 * kPi; a += 0.2) {
            const double rr = r * a / (6 * kPi);
            cairo_line_to(cr, x + std::cos(a) * rr, y - stick - r * 0.6 + std::sin(a) * rr);
        }
        setColor(cr, variant ? palette::red : palette::pink, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    ridge(cr, w, h, 650, 30, 700, variant ? 0xF2E2B0 : 0xFBF4D0, variant ? 0xE0C890 : 0xF2E2B0, 122 + variant, 2.5);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.range(0, w);
        const double y = rng.range(680, h);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, kPi));
        roundedRect(cr, -5, -1.6, 10, 3.2, 1.6);
        // The rotation ends here but the path stays: cairo does not count the path as saved state,
        // so the turned sprinkle can be filled below.
        cairo_restore(cr);
        setColor(cr, i % 3 == 0 ? palette::red : (i % 3 == 1 ? palette::blue : palette::frogGreen));
        cairo_fill(cr);
    }
    meltTop(cr, w, kSweetsSky);
}

// The title backdrop: a calm pond morning behind the logo and the buttons.
void titleBack(cairo_t* cr, int w, int h) {
    // Positions below assume the 480 x 800 canvas given in backgrounds(). Unlike the themes, this
    // picture does not melt into a flat sky colour.
    sky(cr, w, h, 0x8FD3EE, 0xE6F6EE, 470);
    circle(cr, 400, 120, 50);
    setColor(cr, 0xFFF6CF, 0.9);
    cairo_fill(cr);
    cloud(cr, 90, 360, 170, 70, palette::white, 0xB5D4E3, 0);
    cloud(cr, 390, 300, 140, 56, palette::white, 0xB5D4E3, 0);
    ridge(cr, w, h, 500, 40, 420, 0xB3DDB7, 0x9CD09F, 140);
    // The trees follow the crest of the ridge painted on the next line, sunk 8 px so that it hides
    // their feet.
    for (int i = 0; i < 5; ++i) roundTree(cr, 30 + i * 105, ridgeY(30 + i * 105, 560, 25, 380, 141) + 8, 80, 0x6DB060, 0);
    ridge(cr, w, h, 560, 25, 380, 0x8CC866, 0x7DBB4A, 141);
    // The pond.
    ellipse(cr, w / 2.0, 690, 300, 80);
    fillVertical(cr, 0x7CCBDD, 0x4FA9C2, 610, 770, 3, 0x3C8CA3);
    cairo_save(cr);
    // The clip is 4 px smaller than the pond, so the pale streaks stay off its 3 px outline.
    ellipse(cr, w / 2.0, 690, 296, 76);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, 150 + i * 10, 650 + i * 16, 170 - i * 30, 3);
        setColor(cr, palette::white, 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Each row holds a centre x, a centre y and a half width; the height is 0.38 of the width,
    // which lays the pads flat on the water.
    const double pads[][3] = {{80, 700, 34}, {200, 730, 28}, {330, 690, 36}, {420, 740, 24}};
    for (const auto& p : pads) {
        ellipse(cr, p[0], p[1], p[2], p[2] * 0.38);
        fillShaded(cr, palette::leaf, p[0], p[1], p[2], 2.5);
    }
    // A lotus flower.
    for (int k = -2; k <= 2; ++k) {
        // Petals go from left to right, each overlapping the last. The middle one stands highest,
        // at y 670, the next two at 673 and the outer two at 676.
        ellipse(cr, 330 + k * 7, 676 - (2 - std::abs(k)) * 3, 6, 12);
        fillOutlined(cr, k == 0 ? lighter(palette::pink, 0.3) : palette::pink, 1.8);
    }
    grassTufts(cr, w, 770, h, 142, 40, 0x5E9E3A);
    // Reeds at the sides.
    for (int i = 0; i < 6; ++i) {
        // The first three reeds stand at x 14, 28 and 42, and the other three mirror them from the
        // right edge, at 466, 452 and 438.
        const double x = i < 3 ? 14 + i * 14 : w - 14 - (i - 3) * 14;
        const double top = 600 + (i % 3) * 30;
        cairo_move_to(cr, x, h);
        cairo_curve_to(cr, x + 4, 700, x - 3, 650, x, top);
        setColor(cr, 0x4E8E2C);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        roundedRect(cr, x - 4, top - 6, 8, 30, 4);
        fillOutlined(cr, 0x8A5A34, 1.5);
    }
}

// Wraps one variant of a theme function as a picture. The lambda holds copies of the function
// pointer and the variant, because the picture is drawn long after this call has returned.
Picture theme(const std::string& name, void (*draw)(cairo_t*, int, int, int), int variant) {
    Picture p{name, kThemeWidth, kThemeHeight, [draw, variant](cairo_t* cr, int w, int h) { draw(cr, w, h, variant); }};
    // The ground runs right up to the canvas edges, so the picture must be marked as one that
    // fills its frame.
    p.fillsFrame = true;
    return p;
}

// Lists the atlases without drawing anything. Each theme picture gets an atlas to itself under the
// same name, counted from 1 while the variant counts from 0: field1 is field with variant 0. The
// loop bounds below must match the colour tables of the theme functions.
std::vector<AtlasSpec> backgrounds() {
    std::vector<AtlasSpec> out;
    out.push_back({"titleback",
                   {{"titleBack", 480, 800, titleBack, false, true},
                    {"kesaro", 200, 64, [](cairo_t* cr, int w, int h) {
                         // The maker's wordmark: a sunny dot and the name in soft lower case.
                         roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
                         fillVertical(cr, palette::white, palette::cream, 0, h, 3, palette::orange);
                         const double cy = h / 2.0;
                         // Eight rays, 45 degrees apart, from 20 to 24 px around the centre. They
                         // stay clear of the disc of radius 15 and are stroked together.
                         for (int i = 0; i < 8; ++i) {
                             const double a = i * kPi / 4;
                             cairo_move_to(cr, 36 + std::cos(a) * 20, cy + std::sin(a) * 20);
                             cairo_line_to(cr, 36 + std::cos(a) * 24, cy + std::sin(a) * 24);
                         }
                         setColor(cr, palette::orange);
                         cairo_set_line_width(cr, 3);
                         cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                         cairo_stroke(cr);
                         circle(cr, 36, cy, 15);
                         fillShaded(cr, palette::orange, 36, cy, 15, 2.5);
                         cairo_new_path(cr);
                         // With y growing downwards, the angles between 0 and pi lie below the
                         // centre, so this arc curves as a smile. The eyes reuse the colour set
                         // for it.
                         cairo_arc(cr, 36, cy + 1, 7, 0.35, kPi - 0.35);
                         setColor(cr, palette::outline);
                         cairo_set_line_width(cr, 2.2);
                         cairo_stroke(cr);
                         circle(cr, 31.5, cy - 4, 1.8);
                         circle(cr, 40.5, cy - 4, 1.8);
                         cairo_fill(cr);
                         text(cr, "kesaro", 66, 8, w - 80, h - 16, 60, palette::orange, 0);
                     }}}});
    for (int i = 0; i < 3; ++i) {
        const std::string n = "field" + std::to_string(i + 1);
        out.push_back({n, {theme(n, field, i)}});
    }
    for (int i = 0; i < 5; ++i) {
        const std::string n = "forest" + std::to_string(i + 1);
        out.push_back({n, {theme(n, forest, i)}});
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = "snow" + std::to_string(i + 1);
        out.push_back({n, {theme(n, snow, i)}});
    }
    // Two variants; the theme function treats the number as a choice between two looks.
    for (int i = 0; i < 2; ++i) {
        const std::string n = "sweets" + std::to_string(i + 1);
        out.push_back({n, {theme(n, sweets, i)}});
    }
    // The small drifting objects share one page, unlike the themes.
    AtlasSpec objects{"back_obj", {}};
    objects.pictures.push_back({"obj_cloud1", 160, 80, [](cairo_t* cr, int w, int h) {
                                    // A cloud is slightly taller than the h it is given, so it
                                    // gets less than the canvas: here it covers about y 8 to 76 of
                                    // 80, which leaves room for the 2 px outline.
                                    cloud(cr, w / 2.0, h / 2.0 + 4, w - 12, h - 14, palette::white, 0xA9C4D2, 2);
                                }});
    objects.pictures.push_back({"obj_cloud2", 120, 60, [](cairo_t* cr, int w, int h) {
                                    cloud(cr, w / 2.0, h / 2.0 + 3, w - 10, h - 12, palette::white, 0xA9C4D2, 2);
                                }});
    objects.pictures.push_back({"obj_snow1", 12, 12, [](cairo_t* cr, int w, int h) {
                                    // Fades to nothing at 5.5 px, inside the 6 px to the canvas
                                    // edge, so the flake is not cut off square.
                                    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, 5.5);
                                    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
                                    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.9);
                                    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
                                    cairo_set_source(cr, p);
                                    cairo_paint(cr);
                                    cairo_pattern_destroy(p);
                                }});
    objects.pictures.push_back({"obj_snow2", 12, 12, [](cairo_t* cr, int w, int h) {
                                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                    // Three lines through the centre, 60 degrees apart, make six
                                    // arms. With half the line width they reach 5.8 px and still
                                    // fit the 12 px canvas.
                                    for (int k = 0; k < 3; ++k) {
                                        const double a = k * kPi / 3;
                                        cairo_move_to(cr, w / 2.0 + std::cos(a) * 5, h / 2.0 + std::sin(a) * 5);
                                        cairo_line_to(cr, w / 2.0 - std::cos(a) * 5, h / 2.0 - std::sin(a) * 5);
                                    }
                                    setColor(cr, palette::white);
                                    cairo_set_line_width(cr, 1.6);
                                    cairo_stroke(cr);
                                    circle(cr, w / 2.0, h / 2.0, 1.8);
                                    cairo_fill(cr);
                                }});
    objects.pictures.push_back({"obj_snow3", 12, 12, [](cairo_t* cr, int w, int h) {
                                    circle(cr, w / 2.0, h / 2.0, 3);
                                    setColor(cr, palette::white, 0.95);
                                    cairo_fill(cr);
                                    // A wider, fainter disc over the core gives the flake a soft
                                    // rim.
                                    circle(cr, w / 2.0, h / 2.0, 4.5);
                                    setColor(cr, palette::white, 0.35);
                                    cairo_fill(cr);
                                }});
    objects.pictures.push_back({"obj_sweets_cloud", 160, 80, [](cairo_t* cr, int w, int h) {
                                    cloud(cr, w / 2.0, h / 2.0 + 4, w - 12, h - 14, 0xFFE3EF, 0xE9A3C2, 2);
                                }});
    out.push_back(std::move(objects));
    return out;
}

// Constructing this object at program start puts the family on the shared list; backgrounds()
// itself runs when a user of that list calls it.
const Family family("backgrounds", backgrounds);

}  // namespace
