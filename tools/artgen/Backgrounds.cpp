// The background family: the title backdrop and the maker's logo, the theme
// pictures behind the stages and the drifting background objects. A theme
// picture is drawn opaque and unscaled with its bottom on the stage's bottom;
// the sky colour of its theme fills the stage above and to the right of it,
// so each picture's top rows and right columns melt into exactly that colour.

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
constexpr unsigned kSnowSky1 = 0x0093A8;
constexpr unsigned kSnowSky2 = 0xBDE3E7;
constexpr unsigned kSweetsSky = 0xDFF2FC;

constexpr int kThemeWidth = 1200;
constexpr int kThemeHeight = 800;

// The sky: the theme colour at the very top, easing to a horizon tone.
void sky(cairo_t* cr, int w, int h, unsigned top, unsigned horizon, double horizonY) {
    setColor(cr, top);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizonY);
    const auto stop = [p](double at, unsigned c) {
        cairo_pattern_add_color_stop_rgb(p, at, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    };
    stop(0, top);
    stop(0.3, top);
    stop(1, horizon);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A rolling ridge: the sum of a few sines above baseY, filled to the bottom.
void ridge(cairo_t* cr, int w, int h, double baseY, double amp, double wavelength, unsigned top, unsigned bottom,
           std::uint32_t seed, double outline = 0) {
    Rng rng(seed);
    const double p1 = rng.range(0, 2 * kPi);
    const double p2 = rng.range(0, 2 * kPi);
    const double p3 = rng.range(0, 2 * kPi);
    cairo_new_path(cr);
    cairo_move_to(cr, -10, h + 10);
    for (int x = -10; x <= w + 10; x += 6) {
        const double t = x / wavelength * 2 * kPi;
        const double y = baseY - amp * (0.6 * std::sin(t + p1) + 0.3 * std::sin(t * 2.3 + p2) + 0.1 * std::sin(t * 5.1 + p3));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 10, h + 10);
    cairo_close_path(cr);
    fillVertical(cr, top, bottom, baseY - amp, h, outline, darker(top, 0.25));
}

double ridgeY(double x, double baseY, double amp, double wavelength, std::uint32_t seed) {
    Rng rng(seed);
    const double p1 = rng.range(0, 2 * kPi);
    const double p2 = rng.range(0, 2 * kPi);
    const double p3 = rng.range(0, 2 * kPi);
    const double t = x / wavelength * 2 * kPi;
    return baseY - amp * (0.6 * std::sin(t + p1) + 0.3 * std::sin(t * 2.3 + p2) + 0.1 * std::sin(t * 5.1 + p3));
}

void roundTree(cairo_t* cr, double x, double groundY, double size, unsigned leaf, double outline) {
    roundedRect(cr, x - size * 0.09, groundY - size * 0.7, size * 0.18, size * 0.72, size * 0.05);
    fillOutlined(cr, mix(0x8A6040, leaf, 0.25), outline, darker(leaf, 0.45));
    cairo_new_path(cr);
    circle(cr, x, groundY - size * 0.95, size * 0.42);
    circle(cr, x - size * 0.3, groundY - size * 0.72, size * 0.3);
    circle(cr, x + size * 0.3, groundY - size * 0.74, size * 0.32);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (outline > 0) {
        cairo_save(cr);
        setColor(cr, darker(leaf, 0.45));
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    }
    fillShaded(cr, leaf, x, groundY - size * 0.85, size * 0.6, 0);
}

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

void flowers(cairo_t* cr, int w, double yTop, double yBottom, std::uint32_t seed, int count) {
    Rng rng(seed);
    const unsigned colors[4] = {palette::white, palette::yellow, palette::pink, 0xB9A2E8};
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, w);
        const double y = rng.range(yTop, yBottom);
        const double r = rng.range(2.5, 4.5) * (0.6 + (y - yTop) / (yBottom - yTop) * 0.6);
        const unsigned c = colors[rng.below(4)];
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            circle(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7);
        }
        setColor(cr, c, 0.95);
        cairo_fill(cr);
        circle(cr, x, y, r * 0.5);
        setColor(cr, c == palette::yellow ? palette::orange : palette::yellow);
        cairo_fill(cr);
    }
}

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
    if (outline > 0) {
        cairo_save(cr);
        setColor(cr, shade);
        cairo_set_line_width(cr, outline * 2);
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
    }
    fillVertical(cr, c, mix(c, shade, 0.45), cy - h * 0.5, cy + h * 0.45, 0);
}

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
    mountainPath(cr, x, baseY, width, height);
    cairo_clip(cr);
    const double capY = baseY - height * 0.62;
    cairo_move_to(cr, x - width / 2, baseY - height - 10);
    cairo_line_to(cr, x + width / 2, baseY - height - 10);
    cairo_line_to(cr, x + width / 2, capY);
    const int teeth = 6;
    for (int i = teeth; i >= 0; --i) {
        const double tx = x - width / 2 + width * i / teeth;
        cairo_line_to(cr, tx, capY + ((i % 2) ? 14 : -6));
    }
    cairo_close_path(cr);
    setColor(cr, snow);
    cairo_fill(cr);
    cairo_restore(cr);
    mountainPath(cr, x, baseY, width, height);
    setColor(cr, darker(rock, 0.2), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Melts the picture's right columns and top rows into the sky colour, so the
// stage's sky quad continues it without a seam.
void meltIntoSky(cairo_t* cr, int w, int h, unsigned skyColor) {
    const double r = ((skyColor >> 16) & 255) / 255.0;
    const double g = ((skyColor >> 8) & 255) / 255.0;
    const double b = (skyColor & 255) / 255.0;
    cairo_pattern_t* right = cairo_pattern_create_linear(w - 130, 0, w - 1, 0);
    cairo_pattern_add_color_stop_rgba(right, 0, r, g, b, 0);
    cairo_pattern_add_color_stop_rgba(right, 1, r, g, b, 1);
    cairo_rectangle(cr, w - 130, 0, 130, h);
    cairo_set_source(cr, right);
    cairo_fill(cr);
    cairo_pattern_destroy(right);
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, 120);
    cairo_pattern_add_color_stop_rgba(top, 0, r, g, b, 1);
    cairo_pattern_add_color_stop_rgba(top, 1, r, g, b, 0);
    cairo_rectangle(cr, 0, 0, w, 120);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
}

// ---------------------------------------------------------------- the themes

void field(cairo_t* cr, int w, int h, int variant) {
    const unsigned horizon[3] = {0xCFEAF4, 0xD6EEDF, 0xF8E2C6};
    const unsigned far[3] = {0xB9D9C8, 0xC3DDB4, 0xD9CFA6};
    const unsigned mid[3] = {0x9BCB6A, 0xA6CF5E, 0xBFC262};
    const unsigned near[3] = {0x7DBB4A, 0x86BF44, 0x9EB24A};
    sky(cr, w, h, kFieldSky, horizon[variant], 520);
    if (variant == 2) {  // a low warm sun
        circle(cr, 880, 430, 70);
        setColor(cr, 0xFFF1C9, 0.9);
        cairo_fill(cr);
    }
    ridge(cr, w, h, 520, 60, 700, far[variant], mix(far[variant], mid[variant], 0.5), 10 + variant);
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + i * 190 + variant * 40;
        roundTree(cr, x, ridgeY(x, 600, 45, 520, 20 + variant) + 10, 70 + (i % 3) * 14,
                  mix(mid[variant], 0x3E8E2F, 0.35), 0);
    }
    ridge(cr, w, h, 600, 45, 520, mid[variant], mix(mid[variant], near[variant], 0.6), 20 + variant);
    if (variant == 1) {  // a fence along the near meadow
        for (int x = 20; x < w; x += 36) {
            const double y = ridgeY(x, 680, 30, 900, 30 + variant);
            roundedRect(cr, x, y - 34, 9, 40, 3);
            fillOutlined(cr, 0xE9D4AE, 2, 0xA88A62);
        }
    }
    ridge(cr, w, h, 680, 30, 900, near[variant], darker(near[variant], 0.12), 30 + variant);
    grassTufts(cr, w, 690, h, 40 + variant, 90, darker(near[variant], 0.18));
    flowers(cr, w, 700, h - 8, 50 + variant, 70);
    meltIntoSky(cr, w, h, kFieldSky);
}

void forest(cairo_t* cr, int w, int h, int variant) {
    // Canopy tones per variant: light, pine-mixed, deep, old giants, autumn.
    const unsigned far[5] = {0x9FCFB8, 0x8EC2B0, 0x7FB39C, 0x92C4AE, 0xD9C59A};
    const unsigned mid[5] = {0x74B85A, 0x5FA65A, 0x4F9350, 0x66AA56, 0xE09A4A};
    const unsigned near[5] = {0x5EA544, 0x4D9446, 0x3F7E3E, 0x558F45, 0xD0703A};
    const unsigned floor[5] = {0x7FAE48, 0x6E9E46, 0x5E8A40, 0x6A9A48, 0xA88A4A};
    sky(cr, w, h, kForestSky, 0xCDEBF2, 420);
    Rng rng(static_cast<std::uint32_t>(60 + variant));
    ridge(cr, w, h, 470, 40, 600, far[variant], far[variant], 61 + variant);
    for (int i = 0; i < 14; ++i) {
        const double x = i * 90 + rng.range(-20, 20);
        if (variant == 1 && i % 2)
            pine(cr, x, 560, rng.range(150, 200), mix(far[variant], 0x2F6E4A, 0.4), false, 0);
        else
            roundTree(cr, x, 560, rng.range(120, 160), mix(far[variant], mid[variant], 0.5), 0);
    }
    ridge(cr, w, h, 560, 25, 500, mix(far[variant], mid[variant], 0.5), mid[variant], 62 + variant);
    for (int i = 0; i < 9; ++i) {
        const double x = 60 + i * 140 + rng.range(-25, 25);
        const double size = variant == 3 ? rng.range(220, 280) : rng.range(160, 210);
        if (variant == 1 && i % 3 == 1)
            pine(cr, x, 660, size * 1.2, mix(near[variant], 0x2F6E4A, 0.3), false, 2.5);
        else
            roundTree(cr, x, 660, size, mix(near[variant], kForestSky, 0.12), 2.5);
    }
    ridge(cr, w, h, 670, 18, 700, floor[variant], darker(floor[variant], 0.15), 63 + variant, 2.5);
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
    meltIntoSky(cr, w, h, kForestSky);
}

void snow(cairo_t* cr, int w, int h, int variant) {
    const unsigned skyColor = variant == 2 ? kSnowSky2 : kSnowSky1;
    const unsigned horizon = variant == 2 ? 0xF2FAFC : 0x58BFCB;
    sky(cr, w, h, skyColor, horizon, 520);
    Rng rng(static_cast<std::uint32_t>(90 + variant));
    if (variant == 0) {  // a big pale moon
        circle(cr, 820, 260, 60);
        setColor(cr, 0xF4FBF6, 0.85);
        cairo_fill(cr);
    }
    const unsigned rock = variant == 2 ? 0xA9C6D6 : 0x5E9CB0;
    for (int i = 0; i < 5; ++i) {
        const double x = 80 + i * 270 + rng.range(-40, 40);
        mountain(cr, x, 640, rng.range(360, 460), rng.range(280, variant == 1 ? 410 : 340), rock, 0xF4FAFD);
    }
    ridge(cr, w, h, 580, 35, 600, 0xDDEEF5, 0xC9E2EE, 91 + variant);
    for (int i = 0; i < 12; ++i) {
        const double x = 40 + i * 100 + rng.range(-20, 20);
        pine(cr, x, ridgeY(x, 660, 25, 700, 92 + variant) + 12, rng.range(110, 160), 0x3F8A6E, true, 2.2);
    }
    ridge(cr, w, h, 660, 25, 700, 0xF4FAFD, 0xDCECF4, 92 + variant, 2.2);
    if (variant == 1) {  // a snowman keeps watch
        circle(cr, 900, 720, 30);
        fillShaded(cr, palette::white, 900, 720, 30, 2.5, 0x7A9AAE);
        circle(cr, 900, 676, 20);
        fillShaded(cr, palette::white, 900, 676, 20, 2.5, 0x7A9AAE);
        cairo_move_to(cr, 900, 678);
        cairo_line_to(cr, 916, 682);
        cairo_line_to(cr, 900, 684);
        cairo_close_path(cr);
        fillOutlined(cr, palette::orange, 1.2);
        circle(cr, 893, 671, 2.2);
        circle(cr, 906, 671, 2.2);
        setColor(cr, palette::outline);
        cairo_fill(cr);
        roundedRect(cr, 880, 690, 40, 8, 4);
        fillOutlined(cr, palette::red, 1.8);
    }
    for (int i = 0; i < 60; ++i) {
        circle(cr, rng.range(0, w), rng.range(700, h), rng.range(1, 2.5));
        setColor(cr, 0xBFDCEA, 0.8);
        cairo_fill(cr);
    }
    meltIntoSky(cr, w, h, skyColor);
}

void sweets(cairo_t* cr, int w, int h, int variant) {
    sky(cr, w, h, kSweetsSky, 0xFCE0EE, 520);
    Rng rng(static_cast<std::uint32_t>(120 + variant));
    ridge(cr, w, h, 560, 50, 600, 0xF9C6DA, 0xF5B2CC, 121 + variant);
    for (int i = 0; i < 8; ++i) {
        const double x = 70 + i * 150 + rng.range(-30, 30);
        const double y = ridgeY(x, 650, 30, 700, 122 + variant);
        const double stick = rng.range(70, 110);
        roundedRect(cr, x - 3, y - stick, 6, stick + 10, 3);
        fillOutlined(cr, palette::white, 2, 0xC99AB0);
        const double r = rng.range(22, 32);
        circle(cr, x, y - stick - r * 0.6, r);
        fillShaded(cr, i % 2 ? 0x9FD8F5 : palette::yellow, x, y - stick - r * 0.6, r, 2.5, 0xC99AB0);
        cairo_new_path(cr);
        for (double a = 0; a < 6 * kPi; a += 0.2) {
            const double rr = r * a / (6 * kPi);
            cairo_line_to(cr, x + std::cos(a) * rr, y - stick - r * 0.6 + std::sin(a) * rr);
        }
        setColor(cr, variant ? palette::red : palette::pink, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    ridge(cr, w, h, 650, 30, 700, 0xFBF4D0, 0xF2E2B0, 122 + variant, 2.5);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.range(0, w);
        const double y = rng.range(680, h);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, kPi));
        roundedRect(cr, -5, -1.6, 10, 3.2, 1.6);
        cairo_restore(cr);
        setColor(cr, i % 3 == 0 ? palette::red : (i % 3 == 1 ? palette::blue : palette::frogGreen));
        cairo_fill(cr);
    }
    meltIntoSky(cr, w, h, kSweetsSky);
}

// The title backdrop: a calm pond morning behind the logo and the buttons.
void titleBack(cairo_t* cr, int w, int h) {
    sky(cr, w, h, 0x8FD3EE, 0xE6F6EE, 470);
    circle(cr, 400, 120, 50);
    setColor(cr, 0xFFF6CF, 0.9);
    cairo_fill(cr);
    cloud(cr, 90, 360, 170, 70, palette::white, 0xB5D4E3, 0);
    cloud(cr, 390, 300, 140, 56, palette::white, 0xB5D4E3, 0);
    ridge(cr, w, h, 500, 40, 420, 0xB3DDB7, 0x9CD09F, 140);
    for (int i = 0; i < 5; ++i) roundTree(cr, 30 + i * 105, ridgeY(30 + i * 105, 560, 25, 380, 141) + 8, 80, 0x6DB060, 0);
    ridge(cr, w, h, 560, 25, 380, 0x8CC866, 0x7DBB4A, 141);
    // The pond.
    ellipse(cr, w / 2.0, 690, 300, 80);
    fillVertical(cr, 0x7CCBDD, 0x4FA9C2, 610, 770, 3, 0x3C8CA3);
    cairo_save(cr);
    ellipse(cr, w / 2.0, 690, 296, 76);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, 150 + i * 10, 650 + i * 16, 170 - i * 30, 3);
        setColor(cr, palette::white, 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    const double pads[][3] = {{80, 700, 34}, {200, 730, 28}, {330, 690, 36}, {420, 740, 24}};
    for (const auto& p : pads) {
        ellipse(cr, p[0], p[1], p[2], p[2] * 0.38);
        fillShaded(cr, palette::leaf, p[0], p[1], p[2], 2.5);
    }
    // A lotus flower.
    for (int k = -2; k <= 2; ++k) {
        ellipse(cr, 330 + k * 7, 676 - (2 - std::abs(k)) * 3, 6, 12);
        fillOutlined(cr, k == 0 ? lighter(palette::pink, 0.3) : palette::pink, 1.8);
    }
    grassTufts(cr, w, 770, h, 142, 40, 0x5E9E3A);
    // Reeds at the sides.
    for (int i = 0; i < 6; ++i) {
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

Picture theme(const std::string& name, void (*draw)(cairo_t*, int, int, int), int variant) {
    Picture p{name, kThemeWidth, kThemeHeight, [draw, variant](cairo_t* cr, int w, int h) { draw(cr, w, h, variant); }};
    p.fillsFrame = true;
    return p;
}

std::vector<AtlasSpec> backgrounds() {
    std::vector<AtlasSpec> out;
    out.push_back({"titleback",
                   {{"titleBack", 480, 800, titleBack, false, true},
                    {"kesaro", 200, 64, [](cairo_t* cr, int w, int h) {
                         // The maker's wordmark: a sunny dot and the name in soft lower case.
                         roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
                         fillVertical(cr, palette::white, palette::cream, 0, h, 3, palette::orange);
                         const double cy = h / 2.0;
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
    for (int i = 0; i < 2; ++i) {
        const std::string n = "sweets" + std::to_string(i + 1);
        out.push_back({n, {theme(n, sweets, i)}});
    }
    AtlasSpec objects{"back_obj", {}};
    objects.pictures.push_back({"obj_cloud1", 160, 80, [](cairo_t* cr, int w, int h) {
                                    cloud(cr, w / 2.0, h / 2.0 + 4, w - 12, h - 14, palette::white, 0xA9C4D2, 2);
                                }});
    objects.pictures.push_back({"obj_cloud2", 120, 60, [](cairo_t* cr, int w, int h) {
                                    cloud(cr, w / 2.0, h / 2.0 + 3, w - 10, h - 12, palette::white, 0xA9C4D2, 2);
                                }});
    objects.pictures.push_back({"obj_snow1", 12, 12, [](cairo_t* cr, int w, int h) {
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

const Family family("backgrounds", backgrounds);

}  // namespace
