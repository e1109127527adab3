// The interface family: the loading tiles, the in-game display (coins, clear
// points, frog plates, zoom, shot counter, aiming pictures), the settings
// panel, the start caption, the clear screen with its fireworks rings, and the
// pause panel with the quit dialog. All of them stay loaded for the run.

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
using art::ui::Box;

// Colours of the interface, picked from the palette.
constexpr unsigned kGreen = palette::leaf;
constexpr unsigned kBlue = palette::blue;
constexpr unsigned kOrange = palette::orange;
constexpr unsigned kRed = palette::red;
constexpr unsigned kYellow = palette::yellow;
constexpr unsigned kPink = palette::pink;
constexpr unsigned kPurple = palette::purple;

// ---------------------------------------------------------------- loading

// The wave: a track with seven letter tiles; tile i sits centred at
// x = 28 + 44 i, y = 40 on the 320 x 80 base.
AtlasSpec loading() {
    AtlasSpec a{"loading", {}};
    a.pictures.push_back({"load1_base", 320, 80, [](cairo_t* cr, int w, int h) {
                              // The outer track runs from y = 16 to y = 76 with a radius of half
                              // its height, so both ends are full half circles. On the 80 px base
                              // that is 60 px high with radius 30. The groove on top is inset by 8
                              // px and is darker at its top than at its bottom, the reverse of the
                              // track, which makes it look sunken.
                              roundedRect(cr, 2, 16, w - 4, h - 20, (h - 20) / 2.0);
                              fillVertical(cr, darker(kGreen, 0.1), darker(kGreen, 0.35), 16, h - 4, 3.5);
                              roundedRect(cr, 10, 24, w - 20, h - 36, (h - 36) / 2.0);
                              fillVertical(cr, darker(kGreen, 0.45), darker(kGreen, 0.25), 24, h - 12, 0);
                          }});
    // The seven letters, the seven colours and the loop bound go together by index. A longer word
    // needs more colours and a higher bound, or the extra letters get no tile.
    const char* letters = "LOADING";
    const unsigned colours[7] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple, kPink};
    for (int i = 0; i < 7; ++i) {
        const std::string letter(1, letters[i]);
        const unsigned c = colours[i];
        // The drawing function is stored in the spec and outlives this loop, so the letter and the
        // colour are captured by value. References would dangle once the loop turn ends. Numbering
        // starts at 1: letter 0, the L, becomes load1_1.
        a.pictures.push_back({"load1_" + std::to_string(i + 1), 40, 40, [letter, c](cairo_t* cr, int w, int h) {
                                  roundedRect(cr, 2, 2, w - 4, h - 4, 9);
                                  fillShaded(cr, c, w / 2.0, h / 2.0, w / 2.0, 3);
                                  gloss(cr, w * 0.38, h * 0.28, w * 0.26, h * 0.12, 0.5);
                                  text(cr, letter, 6, 6, w - 12, h - 12, 30, palette::white, 2.2,
                                       darker(c, 0.55));
                              }});
    }
    // The bounce: seven little frogs of seven colours.
    const unsigned frogs[7] = {palette::frogGreen, kYellow, kOrange, kRed, kPink, kPurple, kBlue};
    // The pictures are numbered load2_1 to load2_7 in the order of the colour table, so reordering
    // the table changes which frog appears under which number.
    for (int i = 0; i < 7; ++i) {
        const unsigned c = frogs[i];
        a.pictures.push_back({"load2_" + std::to_string(i + 1), 48, 48, [c](cairo_t* cr, int w, int h) {
                                  ui::frogHead(cr, w / 2.0, h / 2.0 + 3, w - 6, c);
                              }});
    }
    return a;
}

// ---------------------------------------------------------------- in-game display

struct CoinLook {
    // The name becomes part of two picture names, such as coin_green and coin_green_arrow, so
    // changing it renames both pictures.
    const char* name;
    unsigned color;
};
// The index in this table is the coin's kind. The emblem code tests the same numbers, so moving a
// row would give a colour and name the wrong emblem.
const CoinLook kCoins[5] = {
    {"green", 0x5CC23A}, {"red", kRed}, {"yellow", kYellow}, {"blue", kBlue}, {"gray", palette::grey}};

// Draws the sign on a coin of the given kind around (cx, cy). The radius r is the emblem's own,
// smaller than the coin's: a 32 px coin has radius 14.5 and passes 14.5 * 0.62, about 9. A kind
// without a branch of its own gets the star.
void coinEmblem(cairo_t* cr, int kind, double cx, double cy, double r, unsigned c) {
    const unsigned ink = darker(c, 0.45);
    if (kind == 2) {  // yellow turns: a swirl of two arrows
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Two passes make the rim: first both arrows in ink and a little fatter, then both in
        // white at their true size. Finishing the ink of both arrows before any white keeps the
        // second arrow's rim from running over the first arrow.
        for (int pass = 0; pass < 2; ++pass) {
            setColor(cr, pass == 0 ? ink : palette::white);
            const double grow = pass == 0 ? 1.4 : 0;
            for (int k = 0; k < 2; ++k) {
                // The arcs start half a turn apart, at 0.5 and at pi + 0.5, and each covers 0.6
                // pi, or 108 degrees. The 72 degrees left before the next arc give the arrow head
                // its room.
                const double a0 = k * kPi + 0.5;
                const double a1 = a0 + kPi * 0.6;
                cairo_new_path(cr);
                cairo_arc(cr, cx, cy, r * 0.6, a0, a1);
                // Here grow is the rim on one side, so it counts twice in the line width. With r =
                // 9 the ink line is 2.34 + 2.8 = 5.14 wide and the white one 2.34, which leaves
                // 1.4 of ink on either side.
                cairo_set_line_width(cr, r * 0.26 + grow * 2);
                cairo_stroke(cr);
                // The head at the end of the arc, pointing on round the circle.
                const double hx = cx + r * 0.6 * std::cos(a1);
                const double hy = cy + r * 0.6 * std::sin(a1);
                // (-sin, cos) is the direction in which the angle grows along the circle, and
                // (cos, sin) points straight out from the centre. The tip lies len ahead along the
                // first, and the two base corners 0.75 len to either side along the second, so the
                // head follows the arc at whatever angle it ends.
                const double tx = -std::sin(a1);
                const double ty = std::cos(a1);
                const double nx = std::cos(a1);
                const double ny = std::sin(a1);
                const double len = r * 0.42;
                cairo_move_to(cr, hx + tx * len, hy + ty * len);
                cairo_line_to(cr, hx + nx * len * 0.75, hy + ny * len * 0.75);
                cairo_line_to(cr, hx - nx * len * 0.75, hy - ny * len * 0.75);
                cairo_close_path(cr);
                // Filling alone would give the ink head the same size as the white one. The extra
                // stroke of 2.8 adds 1.4 of ink outside the triangle, matching the arc's rim, and
                // preserving the path leaves it there for the fill below.
                if (pass == 0) {
                    cairo_set_line_width(cr, grow * 2);
                    cairo_stroke_preserve(cr);
                }
                cairo_fill(cr);
            }
        }
        // Puts back the round caps and joins and the line width, so they don't leak into what is
        // drawn next on the same context.
        cairo_restore(cr);
    } else if (kind == 4) {  // gray changes: a question mark
        text(cr, "?", cx - r, cy - r * 0.85, r * 2, r * 1.7, 100, palette::white, 1.2, ink);
    } else if (kind == 1) {  // red pushes harder: a lightning bolt
        // The bolt is one closed zigzag, with its corners given as fractions of s, so it scales
        // with the coin. The tips at 1.0 s above and below the centre stay inside r because s is
        // 0.95 r.
        const double s = r * 0.95;
        cairo_move_to(cr, cx + 0.22 * s, cy - 1.0 * s);
        cairo_line_to(cr, cx - 0.55 * s, cy + 0.12 * s);
        cairo_line_to(cr, cx - 0.04 * s, cy + 0.12 * s);
        cairo_line_to(cr, cx - 0.24 * s, cy + 1.0 * s);
        cairo_line_to(cr, cx + 0.56 * s, cy - 0.18 * s);
        cairo_line_to(cr, cx + 0.06 * s, cy - 0.18 * s);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillOutlined(cr, palette::white, 1.3, ink);
    } else if (kind == 3) {  // blue pushes against its arrow: a U-turn
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        const double a = r * 0.42;
        for (int pass = 0; pass < 2; ++pass) {
            setColor(cr, pass == 0 ? ink : palette::white);
            // In this branch grow is the whole extra width, not one side as in the swirl, so 2.6
            // gives a rim of 1.3.
            const double grow = pass == 0 ? 2.6 : 0;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - a, cy + r * 0.75);
            cairo_line_to(cr, cx - a, cy - r * 0.05);
            // Cairo's y axis points down, so going from pi to 2 pi passes over the top. The arc
            // starts at cx - a, exactly where the left leg ends, and finishes at cx + a, where the
            // right leg begins, so the three parts form one unbroken line.
            cairo_arc(cr, cx, cy - r * 0.05, a, kPi, 2 * kPi);
            cairo_line_to(cr, cx + a, cy + r * 0.2);
            cairo_set_line_width(cr, r * 0.3 + grow);
            cairo_stroke(cr);
            // The head, pointing back down.
            cairo_move_to(cr, cx + a - r * 0.42, cy + r * 0.2);
            cairo_line_to(cr, cx + a + r * 0.42, cy + r * 0.2);
            cairo_line_to(cr, cx + a, cy + r * 0.8);
            cairo_close_path(cr);
            if (pass == 0) {
                cairo_set_line_width(cr, grow);
                cairo_stroke_preserve(cr);
            }
            cairo_fill(cr);
        }
        cairo_restore(cr);
    } else {  // green, the plain push: a star
        star(cr, cx, cy + r * 0.05, r * 0.72, r * 0.34);
        fillOutlined(cr, palette::white, 1.3, ink);
    }
}

// Draws a coin from back to front: disc, darker inner ring, emblem, and the gloss last so that it
// shines over the emblem too. The kind indexes kCoins without a check and must be 0 to 4.
void coin(cairo_t* cr, double w, double h, int kind) {
    const unsigned c = kCoins[kind].color;
    const double cx = w / 2;
    const double cy = h / 2;
    // The 1.5 px taken off the radius leave room for the disc's outline inside the picture. Basing
    // r on the shorter side keeps the coin round in a picture that isn't square.
    const double r = std::min(w, h) / 2 - 1.5;
    circle(cr, cx, cy, r);
    fillShaded(cr, c, cx, cy, r, 2.2);
    circle(cr, cx, cy, r * 0.72);
    setColor(cr, darker(c, 0.25));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    coinEmblem(cr, kind, cx, cy, r * 0.62, c);
    gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.32, r * 0.18, 0.7);
}

void coinArrow(cairo_t* cr, double w, double h, unsigned c) {
    cairo_move_to(cr, w / 2, 1.5);
    cairo_line_to(cr, w - 1.5, h - 2.5);
    // The back edge bends inwards because both control points lie above its ends. At 20 x 12 the
    // ends are at y = 9.5 and the controls at 7.44, so the middle of the edge rises to about y = 8
    // and gives the arrow its notch.
    cairo_curve_to(cr, w * 0.7, h * 0.62, w * 0.3, h * 0.62, 1.5, h - 2.5);
    cairo_close_path(cr);
    fillVertical(cr, lighter(c, 0.35), c, 0, h, 1.8);
}

// The clear point: Moco, a round fluffy friend waiting on a flower cushion.
// Pose 0 looks out, pose 1 blinks, pose 2 beams.
void moco(cairo_t* cr, double w, double h, int pose) {
    const double cx = w / 2;
    // Flower cushion at the base point (bottom centre).
    for (int i = 0; i < 6; ++i) {
        // The six angles run from pi to 2 pi, the upper half of the ellipse, so the petals spread
        // from 20 px left to 20 px right and rise up to 5 px. The cushion drawn next covers their
        // lower parts.
        const double a = kPi + i * kPi / 5;
        ellipse(cr, cx + std::cos(a) * 20, h - 9 + std::sin(a) * 5, 9, 6);
        fillShaded(cr, kPink, cx + std::cos(a) * 20, h - 9, 9, 2);
    }
    ellipse(cr, cx, h - 8, 24, 6.5);
    fillVertical(cr, lighter(kPink, 0.3), kPink, h - 14, h - 2, 2.2);
    // Fluffy body.
    const double by = h - 30;
    cairo_new_path(cr);
    // Twelve puffs and the middle disc are collected in one path before anything is painted.
    // Painting them one by one would leave the outline of one puff lying across its neighbour.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12;
        circle(cr, cx + std::cos(a) * 19, by + std::sin(a) * 17, 7.5);
    }
    circle(cr, cx, by, 19);
    // The puffs overlap each other and the middle disc. The winding rule fills such overlaps as
    // one shape, while the even-odd rule would punch holes in them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 4.4);
    // The stroke comes before the fill on purpose. It draws the full outline of each circle, and
    // the fill then hides the parts inside the body, leaving 2.2 px, the outer half of the 4.4 px
    // line, around the fluffy edge.
    cairo_stroke_preserve(cr);
    // Restoring brings back colour and line width but leaves the path alone, since Cairo does not
    // keep the path in its saved state. The fill below still has the whole body to work on.
    cairo_restore(cr);
    fillShaded(cr, 0xFFF4B8, cx, by, 24, 0);
    // Little antenna with a star.
    cairo_move_to(cr, cx + 2, by - 23);
    cairo_curve_to(cr, cx + 4, by - 28, cx + 8, by - 29, cx + 9, by - 27);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // This is the highest part of the picture. With h = 64 the body centre is at y = 34 and the
    // star's at 6.5, so a point of radius 5.5 can reach y = 1. A bigger star or a longer antenna
    // would be cut off.
    star(cr, cx + 10, by - 27.5, 5.5, 2.6, 5, 0.2);
    fillOutlined(cr, kYellow, 1.4);
    // Face.
    for (int k : {-1, 1}) {
        const double ex = cx + k * 7.5;
        const double ey = by - 2;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (pose == 0) {
            ellipse(cr, ex, ey, 3.2, 4.2);
            fillOutlined(cr, palette::outline, 0);
            circle(cr, ex - 1, ey - 1.6, 1.2);
            fillOutlined(cr, palette::white, 0);
        } else if (pose == 1) {
            cairo_move_to(cr, ex - 3.5, ey);
            // The control points lie below the ends, so the closed lid sags by about 1.9 px. The
            // beaming eyes use the same kind of curve with the controls above the ends, which
            // turns it into an arch.
            cairo_curve_to(cr, ex - 1.5, ey + 2.5, ex + 1.5, ey + 2.5, ex + 3.5, ey);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        } else {
            cairo_move_to(cr, ex - 3.5, ey + 1);
            cairo_curve_to(cr, ex - 1.5, ey - 3, ex + 1.5, ey - 3, ex + 3.5, ey + 1);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
        ellipse(cr, cx + k * 13, by + 4, 3.6, 2.2);
        setColor(cr, kPink, 0.8);
        cairo_fill(cr);
    }
    // The beaming mouth is a closed shape filled with red. The other two poses share a small open
    // curve that is merely stroked, so looking out and blinking differ in the eyes alone.
    if (pose == 2) {
        cairo_move_to(cr, cx - 4, by + 4);
        cairo_curve_to(cr, cx - 3, by + 10, cx + 3, by + 10, cx + 4, by + 4);
        cairo_close_path(cr);
        fillOutlined(cr, 0xD9534F, 1.4);
    } else {
        cairo_move_to(cr, cx - 3, by + 5);
        cairo_curve_to(cr, cx - 1.5, by + 7.5, cx + 1.5, by + 7.5, cx + 3, by + 5);
        setColor(cr, palette::outline);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// Frog plate: the round tray the frog icon sits on (the frog is drawn over
// it at 0.8, centred 5 px above the plate's centre).
void plate(cairo_t* cr, double w, double h, int state) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = std::min(w, h) / 2 - 2;
    if (state == 0) {  // current: bright, with a golden ring
        circle(cr, cx, cy, r);
        fillShaded(cr, kYellow, cx, cy, r, 3);
        circle(cr, cx, cy, r - 6);
        fillVertical(cr, lighter(palette::sky, 0.4), palette::sky, cy - r, cy + r, 2);
    } else if (state == 1) {  // waiting: quiet
        circle(cr, cx, cy, r);
        fillShaded(cr, 0xB9C4B0, cx, cy, r, 3);
        circle(cr, cx, cy, r - 6);
        fillVertical(cr, 0xE4EAE0, 0xCBD4C4, cy - r, cy + r, 2);
    } else {  // cleared: a mossy stone with a star
        circle(cr, cx, cy, r);
        fillShaded(cr, 0x9C9A94, cx, cy, r, 3);
        // The fixed seed gives the same speckles each time the stone is drawn, so building the art
        // again does not change the picture.
        Rng rng(7);
        for (int i = 0; i < 9; ++i) {
            const double a = rng.range(0, 2 * kPi);
            // In a 64 px plate r is 30, so a speckle's centre lies at most 20 px out. With a half
            // width below 5 it ends within 25 px and keeps clear of the stone's edge.
            const double d = rng.range(0, r - 10);
            ellipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.range(2, 5), rng.range(1.5, 3.5));
            setColor(cr, 0x6E6C66, 0.5);
            cairo_fill(cr);
        }
        circle(cr, cx, cy, r - 6);
        setColor(cr, 0x5C5A55, 0.45);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        star(cr, cx + r * 0.62, cy - r * 0.62, 9, 4.2);
        fillOutlined(cr, kYellow, 1.8);
    }
    gloss(cr, cx - r * 0.4, cy - r * 0.55, r * 0.32, r * 0.14, 0.5);
}

void zoomButton(cairo_t* cr, double w, double h, bool plus) {
    const Box f = ui::roundButton(cr, w, h, kBlue, false);
    // The lens sits a little up and left of the face's middle to make room for the handle. The
    // handle ends at 0.45 + 0.24 * 1.65, about 0.85 of the face's width, so with its round cap it
    // stays on the button.
    const double cx = f.x + f.w * 0.45;
    const double cy = f.y + f.h * 0.45;
    const double r = f.w * 0.24;
    // Handle first, then the lens over it.
    cairo_move_to(cr, cx + r * 0.8, cy + r * 0.8);
    cairo_line_to(cr, cx + r * 1.65, cy + r * 1.65);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, r * 0.75);
    // The same line is stroked twice: wide in the outline colour, then narrower in white, which
    // leaves a dark rim. The path must be preserved here or the white stroke would have nothing to
    // draw.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.42);
    cairo_stroke(cr);
    circle(cr, cx, cy, r);
    fillOutlined(cr, lighter(palette::sky, 0.5), 3.5);
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx + r * 0.5, cy);
    // The upright bar is added to the same path as the level one, so a single stroke draws either
    // sign with the same weight and the two buttons match in everything else.
    if (plus) {
        cairo_move_to(cr, cx, cy - r * 0.5);
        cairo_line_to(cr, cx, cy + r * 0.5);
    }
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
}

// The shot icon: the frog's own head (one shot = one flick of a frog).
void shotIcon(cairo_t* cr, double w, double h) {
    ui::frogHead(cr, w / 2, h / 2 + h * 0.04, std::min(w, h) * 0.94);
}

// The flag picks colours and nothing else. The well and the seat keep their places in both
// pictures, so text and icon laid over them need no second set of positions.
void shotCounter(cairo_t* cr, double w, double h, bool over) {
    const unsigned c = over ? 0xA8A39A : kGreen;
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    fillVertical(cr, lighter(c, 0.2), darker(c, 0.15), 0, h, 3.5);
    // The well the counter text sits in (60 x 32 centred 20 px right of the middle).
    roundedRect(cr, w / 2 + 20 - 32, h / 2 - 17, 64, 34, 12);
    // At 128 x 56 the well covers x = 52 to 116 and y = 11 to 45, which is the 60 x 32 text area
    // with 2 px to spare at the sides and 1 px above and below.
    fillOutlined(cr, over ? 0x6E6A64 : darker(kGreen, 0.5), 2);
    // The round seat of the shot icon, 30 px left of the middle.
    circle(cr, w / 2 - 30, h / 2, 20);
    // The seat spans x = 14 to 54 and so overlaps the well by 2 px. Being drawn later, it covers
    // the well's left end and joins the two parts.
    fillOutlined(cr, over ? 0xD0CCC4 : lighter(kGreen, 0.5), 2);
    gloss(cr, w * 0.3, h * 0.22, w * 0.22, h * 0.08, 0.35);
}

AtlasSpec otherButtons() {
    AtlasSpec a{"otherBtn", {}};
    // The number k is both the row in kCoins and the kind given to the drawing, so picture name,
    // colour and emblem stay together.
    for (int k = 0; k < 5; ++k)
        a.pictures.push_back({std::string("coin_") + kCoins[k].name, 32, 32,
                              [k](cairo_t* cr, int w, int h) { coin(cr, w, h, k); }});
    for (int k = 0; k < 5; ++k) {
        const unsigned c = kCoins[k].color;
        a.pictures.push_back({std::string("coin_") + kCoins[k].name + "_arrow", 20, 12,
                              [c](cairo_t* cr, int w, int h) { coinArrow(cr, w, h, c); }});
    }
    for (int pose = 0; pose < 3; ++pose)
        a.pictures.push_back({"ClearPointMoco" + std::to_string(pose + 1), 64, 64,
                              [pose](cairo_t* cr, int w, int h) { moco(cr, w, h, pose); }});
    a.pictures.push_back({"change_btn", 64, 64, [](cairo_t* cr, int w, int h) { plate(cr, w, h, 0); }});
    a.pictures.push_back({"change_btn_off", 64, 64, [](cairo_t* cr, int w, int h) { plate(cr, w, h, 1); }});
    a.pictures.push_back({"change_btn_stone", 64, 64, [](cairo_t* cr, int w, int h) { plate(cr, w, h, 2); }});
    a.pictures.push_back({"zoom_in", 64, 64, [](cairo_t* cr, int w, int h) { zoomButton(cr, w, h, true); }});
    a.pictures.push_back({"zoom_out", 64, 64, [](cairo_t* cr, int w, int h) { zoomButton(cr, w, h, false); }});
    a.pictures.push_back({"ShotCount", 128, 56, [](cairo_t* cr, int w, int h) { shotCounter(cr, w, h, false); }});
    a.pictures.push_back({"ShotCount_off", 128, 56, [](cairo_t* cr, int w, int h) { shotCounter(cr, w, h, true); }});
    a.pictures.push_back({"ShotIcon", 32, 32, [](cairo_t* cr, int w, int h) { shotIcon(cr, w, h); }});
    // The forecast pointer, drawn pointing up.
    a.pictures.push_back({"Orbit", 32, 32, [](cairo_t* cr, int w, int h) {
                              cairo_move_to(cr, w / 2.0, 2);
                              cairo_line_to(cr, w - 3, h * 0.62);
                              cairo_line_to(cr, w * 0.66, h * 0.62);
                              cairo_line_to(cr, w * 0.66, h - 3);
                              cairo_line_to(cr, w * 0.34, h - 3);
                              cairo_line_to(cr, w * 0.34, h * 0.62);
                              cairo_line_to(cr, 3, h * 0.62);
                              cairo_close_path(cr);
                              fillVertical(cr, palette::white, lighter(kYellow, 0.3), 0, h, 2.5);
                          }});
    // The aim fan: hangs from its top middle (the frog) down to the longest
    // pull (124 px), 45 degrees to each side; the inner ring marks the 32 px
    // under which a release cancels.
    a.pictures.push_back({"Circle", 176, 128, [](cairo_t* cr, int w, int h) {
                              const double cx = w / 2.0;
                              const double R = 124;
                              // Cairo measures angles from the right towards the bottom, so 45 to
                              // 135 degrees is a fan that opens downwards around the straight-down
                              // line.
                              const double a0 = kPi / 4;
                              // Slightly reduced about the apex, so its rounded tip stays inside.
                              cairo_translate(cr, cx, 2.5);
                              // Read together with the moves before and after it, this shrinks
                              // about the apex (cx, 0) and sets it at y = 2.5. At h = 128 the
                              // factor is 125 / 128. The transform stays in force for the rest of
                              // the picture, line widths included, so the 32 px ring lands at
                              // 31.25 px.
                              cairo_scale(cr, (h - 3.0) / h, (h - 3.0) / h);
                              cairo_translate(cr, -cx, 0);
                              const double a1 = 3 * kPi / 4;
                              cairo_move_to(cr, cx, 0);
                              // With the current point at the apex, the arc first adds a line to
                              // its own start, and closing the path adds the other side. That
                              // makes the wedge. Drawing at R - 2 leaves part of the border's
                              // width inside the full radius.
                              cairo_arc(cr, cx, 0, R - 2, a0, a1);
                              cairo_close_path(cr);
                              // Opacity grows with the pull, from 0.08 at radius 30 to 0.45 at the
                              // full 124. Inside radius 30 a Cairo gradient goes on with its first
                              // stop, so the middle stays nearly clear.
                              cairo_pattern_t* p = cairo_pattern_create_radial(cx, 0, 30, cx, 0, R);
                              cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.08);
                              cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0.45);
                              cairo_set_source(cr, p);
                              cairo_fill_preserve(cr);
                              // The context holds its own reference to the pattern once it is the
                              // source, so this gives up just the one made here. Leaving it out
                              // would leak the pattern.
                              cairo_pattern_destroy(p);
                              cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                              setColor(cr, palette::outline, 0.45);
                              cairo_set_line_width(cr, 4.5);
                              // The dark stroke of 4.5 goes under a white one of 2.5, which leaves
                              // 1 unit of dark on either side, so the edge shows up on light and
                              // dark scenery alike.
                              cairo_stroke_preserve(cr);
                              setColor(cr, palette::white, 0.95);
                              cairo_set_line_width(cr, 2.5);
                              cairo_stroke(cr);
                              const double dash[] = {6, 6};
                              cairo_set_dash(cr, dash, 2, 0);
                              for (double rr : {R * 0.5, R * 0.75}) {
                                  cairo_new_path(cr);
                                  // The dashed rings mark half and three quarters of the pull,
                                  // radius 62 and 93. The 0.05 radians taken off at both ends keep
                                  // the dashes from running into the fan's border: about 3 px at
                                  // radius 62.
                                  cairo_arc(cr, cx, 0, rr, a0 + 0.05, a1 - 0.05);
                                  setColor(cr, palette::white, 0.55);
                                  cairo_set_line_width(cr, 1.5);
                                  cairo_stroke(cr);
                              }
                              // Dashes stay on until they are switched off, so without this the
                              // red cancel ring would be dashed too.
                              cairo_set_dash(cr, nullptr, 0, 0);
                              cairo_new_path(cr);
                              // This runs from 0 to pi, a full half circle below the apex, and so
                              // reaches beyond the fan's sides, unlike the dashed rings.
                              cairo_arc(cr, cx, 0, 32, 0, kPi);
                              setColor(cr, kRed, 0.55);
                              cairo_set_line_width(cr, 2.5);
                              cairo_stroke(cr);
                          }});
    // The pull (and drag) marker: a finger target.
    a.pictures.push_back({"ShotPoint", 32, 32, [](cairo_t* cr, int w, int h) {
                              const double c = w / 2.0;
                              circle(cr, c, h / 2.0, 13);
                              setColor(cr, palette::white, 0.35);
                              cairo_fill_preserve(cr);
                              setColor(cr, palette::white);
                              cairo_set_line_width(cr, 3);
                              cairo_stroke(cr);
                              // The white ring covers radius 11.5 to 14.5. This thin line covers
                              // 14.2 to 15.4, so it meets the ring without a gap and still ends
                              // inside the 16 px half width.
                              circle(cr, c, h / 2.0, 14.8);
                              setColor(cr, palette::outline, 0.6);
                              cairo_set_line_width(cr, 1.2);
                              cairo_stroke(cr);
                              circle(cr, c, h / 2.0, 5);
                              fillOutlined(cr, kOrange, 2);
                          }});
    return a;
}

// ---------------------------------------------------------------- settings

void toggle(cairo_t* cr, double w, double h, bool on, bool pressed) {
    const unsigned c = on ? kGreen : 0xB3ADA3;
    const double lip = ui::lipOf(h);
    // A pressed button drops by the height of the lip, and the lip is then not drawn. The body's
    // bottom edge lands where the lip's was, so both pictures fill the same area and the button
    // seems to sink in place.
    const double top = pressed ? lip : 0;
    const double bodyH = h - lip;
    if (!pressed) {
        roundedRect(cr, 2, lip + 2, w - 4, bodyH - 4, (bodyH - 4) / 2);
        fillOutlined(cr, darker(c, 0.35), 3.5);
    }
    roundedRect(cr, 2, top + 2, w - 4, bodyH - 4, (bodyH - 4) / 2);
    // When pressed, the shading runs from dark to lighter within the top 40 percent of the body,
    // like a shadow falling into a hollow. Released, it runs over the full height from light to
    // plain colour.
    if (pressed)
        fillVertical(cr, darker(c, 0.42), darker(c, 0.15), top, top + bodyH * 0.4, 3.5);
    else
        fillVertical(cr, lighter(c, 0.25), c, top, top + bodyH, 3.5);
    // The knob keeps 8 px clear of the body's top and bottom, and kx gives it the same 8 px from
    // the end it rests at: right for on, left for off.
    const double kr = bodyH / 2 - 8;
    const double kx = on ? w - 8 - kr : 8 + kr;
    circle(cr, kx, top + bodyH / 2, kr);
    fillShaded(cr, pressed ? 0xE6E6E6 : palette::white, kx, top + bodyH / 2, kr, 3);
    // The word takes the side the knob leaves free. For on it starts at 14 and stops 8 px before
    // the knob. For off it starts 8 px after the knob, at 16 + 2 kr, and with the same width ends
    // at w - 14. The two layouts thus mirror each other.
    const double tx = on ? 14 : 16 + kr * 2;
    text(cr, on ? "ON" : "OFF", tx, top + 12, w - 30 - kr * 2, bodyH - 24, 200, palette::white, 2.5, darker(c, 0.55));
}

AtlasSpec settings() {
    AtlasSpec a{"settings", {}};
    a.pictures.push_back({"Settings", 300, 80, [](cairo_t* cr, int w, int h) { ui::ribbon(cr, w, h, kGreen, "Settings"); }});
    a.pictures.push_back({"SE", 120, 64, [](cairo_t* cr, int w, int h) {
                              // A speaker and the word.
                              const double cy = h / 2.0;
                              cairo_move_to(cr, 6, cy - 8);
                              cairo_line_to(cr, 14, cy - 8);
                              cairo_line_to(cr, 25, cy - 18);
                              cairo_line_to(cr, 25, cy + 18);
                              cairo_line_to(cr, 14, cy + 8);
                              cairo_line_to(cr, 6, cy + 8);
                              cairo_close_path(cr);
                              fillOutlined(cr, kOrange, 2.5);
                              cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                              // Both sound waves are arcs about one point near the speaker's
                              // mouth, 0.8 radians (about 46 degrees) up and down from level. The
                              // new path before each arc keeps Cairo from joining it to an earlier
                              // point by a line.
                              for (double r : {8.0, 14.0}) {
                                  cairo_new_path(cr);
                                  cairo_arc(cr, 24, cy, r, -0.8, 0.8);
                                  setColor(cr, palette::outline);
                                  cairo_set_line_width(cr, 2.5);
                                  cairo_stroke(cr);
                              }
                              text(cr, "Sound", 42, 10, w - 44, h - 20, 40, palette::brown, 0);
                          }});
    // On or off is fixed by the true or false given to toggle, while p tells whether the button is
    // held down. The last _on in a name goes with the pressing, so settings_Off_on belongs to the
    // switch that is off.
    ui::addButton(a.pictures, "settings_On", "settings_On_on", 180, 80,
                  [](cairo_t* cr, int w, int h, bool p) { toggle(cr, w, h, true, p); });
    ui::addButton(a.pictures, "settings_Off", "settings_Off_on", 180, 80,
                  [](cairo_t* cr, int w, int h, bool p) { toggle(cr, w, h, false, p); });
    ui::addButton(a.pictures, "btn_Close", "btn_Close_on", 120, 64,
                  [](cairo_t* cr, int w, int h, bool p) { ui::captionButton(cr, w, h, kRed, p, "Close", 30); });
    return a;
}

// ---------------------------------------------------------------- start caption

// Big outlined lettering: a white rim, then the warm outline, then the fill.
void bigWords(cairo_t* cr, const std::string& words, double x, double y, double w, double h, unsigned top,
              unsigned bottom) {
    cairo_save(cr);
    // Fit first with the same call the fill uses, then draw the rims at that size.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    // The fitting call also draws, so it gets a throwaway 1 x 1 surface, and just the size it
    // returns is kept. On the real context it would leave a stray copy of the words under the
    // rims.
    cairo_t* pc = cairo_create(probe);
    // The outline width of 7 is the same as the warm outline drawn further down, so the fit is
    // worked out for lettering with that outline. If one changes, the other should follow.
    const double size = text(pc, words, x, y, w, h, 400, 0, 7);
    cairo_destroy(pc);
    cairo_surface_destroy(probe);
    cairo_set_font_face(cr, font());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, words.c_str(), &e);
    // Text is placed by its origin, not by the corner of its ink, so the bearings are taken off to
    // centre what is seen. With x = 8, w = 384, an ink width of 300 and a bearing of 2, the origin
    // goes to 48 and the ink starts at 50, leaving 42 on both sides.
    cairo_move_to(cr, x + (w - e.width) / 2 - e.x_bearing, y + (h - e.height) / 2 - e.y_bearing);
    cairo_text_path(cr, words.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 14);
    // The strokes go from wide to narrow over the same path. The white 14 reaches 7 px outside the
    // letters and the outline 7 covers the inner 3.5 of that, so 3.5 px of white stay visible. In
    // the other order the white would bury the outline.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    // The gradient spans the height of the ink, not of the box. The letters thus run through the
    // full change from top to bottom colour even when the width limits their size and space is
    // left above and below.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + (h - e.height) / 2, 0, y + (h + e.height) / 2);
    // Colours are packed as 0xRRGGBB and Cairo wants parts from 0 to 1. For 0xFF8040 the shifts
    // and masks give 255, 128 and 64, which become 1.0, 0.50 and 0.25.
    cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0, (top & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 255) / 255.0, ((bottom >> 8) & 255) / 255.0,
                                     (bottom & 255) / 255.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

AtlasSpec start() {
    AtlasSpec a{"start", {}};
    a.pictures.push_back({"Start", 280, 100, [](cairo_t* cr, int w, int h) {
                              star(cr, 22, 26, 13, 6, 5, -0.3);
                              fillOutlined(cr, kYellow, 2.5);
                              star(cr, w - 20, h - 26, 11, 5, 5, 0.3);
                              fillOutlined(cr, kPink, 2.5);
                              star(cr, w - 34, 18, 7, 3.2);
                              fillOutlined(cr, palette::white, 2);
                              // The words are drawn after the three stars, so a letter that
                              // reaches a star covers it. The 28 px margins leave the stars room
                              // at the sides.
                              bigWords(cr, "Start!", 28, 8, w - 56, h - 16, lighter(kYellow, 0.3), kOrange);
                          }});
    a.pictures.push_back({"ShotIconBig", 64, 64, [](cairo_t* cr, int w, int h) { shotIcon(cr, w, h); }});
    return a;
}

// ---------------------------------------------------------------- clear screen

void badge(cairo_t* cr, double w, double h, unsigned c, const std::string& words) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    fillVertical(cr, lighter(c, 0.3), c, 0, h, 3);
    // The end stars and the words share the width by way of the height. At 240 x 44 the stars sit
    // at x = 24 and 216 with radius 14, and the words get x = 44 to 196, so they don't touch.
    star(cr, h / 2 + 2, h / 2, h * 0.32, h * 0.15);
    fillOutlined(cr, kYellow, 2);
    star(cr, w - h / 2 - 2, h / 2, h * 0.32, h * 0.15);
    fillOutlined(cr, kYellow, 2);
    text(cr, words, h, 5, w - 2 * h, h - 10, 100, palette::white, 2.5, darker(c, 0.55));
}

AtlasSpec stageClear() {
    AtlasSpec a{"stageclear", {}};
    a.pictures.push_back({"StageClear", 400, 96, [](cairo_t* cr, int w, int h) {
                              bigWords(cr, "Stage Clear!", 8, 8, w - 16, h - 16, lighter(kYellow, 0.4), kOrange);
                          }});
    a.pictures.push_back({"stage_Star_on", 100, 96, [](cairo_t* cr, int w, int h) {
                              ui::ratingStar(cr, w / 2.0, h / 2.0 + 2, 46, true);
                          }});
    a.pictures.push_back({"stage_Star_off", 100, 96, [](cairo_t* cr, int w, int h) {
                              ui::ratingStar(cr, w / 2.0, h / 2.0 + 2, 46, false);
                          }});
    a.pictures.push_back({"New", 240, 44, [](cairo_t* cr, int w, int h) { badge(cr, w, h, kRed, "New Record!"); }});
    a.pictures.push_back({"New_Stage", 240, 44, [](cairo_t* cr, int w, int h) { badge(cr, w, h, kBlue, "New Stage!"); }});
    a.pictures.push_back({"New_Skin", 240, 44, [](cairo_t* cr, int w, int h) { badge(cr, w, h, kPurple, "New Skin!"); }});
    struct Act {
        const char* name;
        unsigned color;
        void (*icon)(cairo_t*, const Box&);
        const char* caption;
    };
    const Act acts[3] = {{"btn_clear_retry", kOrange, ui::iconRetry, "Retry"},
                         {"btn_clear_Select", kBlue, ui::iconList, "Select"},
                         {"btn_clear_Next", kGreen, ui::iconPlay, "Next"}};
    for (const Act& act : acts) {
        // The row is copied into the drawing function because acts is a local array that is gone
        // when the function returns. The copied pointers stay good, since they point to string
        // literals and to plain functions.
        ui::addButton(a.pictures, act.name, std::string(act.name) + "_on", 128, 128,
                      [act](cairo_t* cr, int w, int h, bool p) {
                          const Box f = ui::button(cr, w, h, act.color, p);
                          // The icon takes the upper part of the face, the caption a band from 68
                          // to 94 percent of its height. Both are laid out from the face that the
                          // button returns, so they move with it when it is pressed.
                          act.icon(cr, {f.x, f.y + 6, f.w, f.h * 0.62});
                          text(cr, act.caption, f.x + 10, f.y + f.h * 0.68, f.w - 20, f.h * 0.26, 30, palette::white,
                               2.5, darker(act.color, 0.55));
                      });
    }
    a.pictures.push_back({"Rateme", 300, 80, [](cairo_t* cr, int w, int h) {
                              const Box f = ui::button(cr, w, h, kPink, false);
                              for (int i = 0; i < 2; ++i) {
                                  // The stars stand 34 px in from either end of the face. With
                                  // radius 20 they reach 54 px, and the words begin at 62, which
                                  // leaves 8 px between them on both sides.
                                  const double x = i == 0 ? f.x + 34 : f.x + f.w - 34;
                                  ui::ratingStar(cr, x, f.y + f.h / 2, 20, true);
                              }
                              text(cr, "Rate me!", f.x + 62, f.y + 10, f.w - 124, f.h - 20, 40, palette::white, 3,
                                   darker(kPink, 0.55));
                          }});
    // Frame of an offer on the clear screen: a 100 px icon at (10, 10).
    a.pictures.push_back({"AdBox", 120, 120, [](cairo_t* cr, int w, int h) {
                              ui::panel(cr, 0, 0, w, h, 16);
                              // The white field runs from 9 to 111, so it shows as a 1 px margin
                              // around the icon, which covers 10 to 110.
                              roundedRect(cr, 9, 9, 102, 102, 12);
                              fillOutlined(cr, palette::white, 2, mix(palette::cream, palette::brown, 0.5));
                          }});
    return a;
}

// Fireworks ring i of n: sparks on a circle that grows with i, so that the
// rings shown one after the other make the burst open up.
struct FireworkKind {
    int rings;
    // Rings take these in turn by ring number modulo 3, so ring 3 has the first colour again.
    unsigned colors[3];
    int shape;  // 0 round sparks, 1 streaks, 2 hearts, 3 stars
};
// Rows are counted from 0 here but from 1 in the picture names, so Fireworks3 is drawn from row 2,
// the hearts.
const FireworkKind kFireworks[4] = {{4, {kYellow, kOrange, palette::white}, 1},
                                    {8, {kPink, kBlue, kYellow}, 0},
                                    {4, {kPink, kRed, palette::white}, 2},
                                    {5, {0x8FE3C0, kBlue, kYellow}, 3}};

// Spreads the radii evenly from 16 to 116 however many rings there are. Four rings give 16, 49.3,
// 82.7 and 116. A burst of a single ring goes straight to 116, which also avoids dividing by zero.
double ringRadius(const FireworkKind& k, int ring) {
    const double t = k.rings == 1 ? 1.0 : ring / double(k.rings - 1);
    return 16 + t * 100;
}

// Each ring's picture is only as large as its ring (pivot at the centre).
int ringSide(const FireworkKind& k, int ring) {
    // Adds 12 px for the sparks, doubles the radius to a side and rounds up to a multiple of 8.
    // Ring 0 gives 56. Radius 49.3 gives 122.7 and so 128, and the largest, 116, gives exactly
    // 256. The cap below therefore cuts nothing now, but a larger radius would lose its sparks at
    // the edge.
    const int side = static_cast<int>(std::ceil((ringRadius(k, ring) + 12) * 2 / 8.0)) * 8;
    return std::min(side, 256);
}

// Draws a ring around the middle of its picture. The kind counts from 0 here, and the picture has
// to be sized by ringSide for the same kind and ring, since the radius is worked out again from
// the table and not from w and h.
void fireworkRing(cairo_t* cr, double w, double h, int kind, int ring) {
    const FireworkKind& k = kFireworks[kind];
    const double cx = w / 2;
    const double cy = h / 2;
    const double radius = ringRadius(k, ring);
    // Measures the ring against the largest radius, 116, the end value of ringRadius. Spark size
    // follows it, from about 3 on the smallest ring to 6 on the largest. If the range there
    // changes, this number must change with it.
    const double t = radius / 116;
    const int sparks = 12 + ring * 3;
    const unsigned c = k.colors[ring % 3];
    const double cr0 = ((c >> 16) & 255) / 255.0;
    const double cg0 = ((c >> 8) & 255) / 255.0;
    const double cb0 = (c & 255) / 255.0;
    // The seed is different for each ring and fixed for good: kind 1, ring 2 gives 103.
    // Neighbouring rings therefore get different turns, while a new build draws the same picture.
    // The turn is taken first, so another draw before it would shift the later ones too.
    Rng rng(static_cast<std::uint32_t>(kind * 100 + ring + 1));
    const double turn = rng.range(0, kPi);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < sparks; ++i) {
        const double a = turn + i * 2 * kPi / sparks;
        const double ca = std::cos(a);
        const double sa = std::sin(a);
        const double x = cx + ca * radius;
        const double y = cy + sa * radius;
        const double size = 2.5 + t * 3.5;
        // The trail: fades in from the centre side to the head.
        const double tail = radius * (k.shape == 1 ? 0.45 : 0.3);
        // The gradient lies along the same line as the trail, from clear at the tail to 0.9 at the
        // head. It depends on the spark's place and angle, so one is made per spark and released
        // after its stroke.
        cairo_pattern_t* p = cairo_pattern_create_linear(x - ca * tail, y - sa * tail, x, y);
        cairo_pattern_add_color_stop_rgba(p, 0, cr0, cg0, cb0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, cr0, cg0, cb0, 0.9);
        cairo_move_to(cr, x - ca * tail, y - sa * tail);
        cairo_line_to(cr, x, y);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, size * 0.8);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
        // Round sparks and streaks both use the default case. What sets a streak apart is its
        // longer trail, 0.45 of the radius instead of 0.3.
        switch (k.shape) {
            case 2:
                heart(cr, x, y, size * 2.4);
                setColor(cr, c);
                cairo_fill_preserve(cr);
                setColor(cr, palette::white, 0.8);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                break;
            case 3:
                star(cr, x, y, size * 1.6, size * 0.7, 5, a + kPi / 2);
                // The star has a smaller white star on top. In a white ring that core would
                // vanish, so yellow takes the place of white.
                setColor(cr, c == palette::white ? kYellow : c);
                cairo_fill(cr);
                star(cr, x, y, size * 0.8, size * 0.35, 5, a + kPi / 2);
                setColor(cr, palette::white);
                cairo_fill(cr);
                break;
            default:
                circle(cr, x, y, size * 0.9);
                setColor(cr, c);
                cairo_fill(cr);
                circle(cr, x, y, size * 0.45);
                setColor(cr, palette::white);
                cairo_fill(cr);
        }
        // Twinkles between the sparks on the outer rings.
        if (ring >= k.rings / 2 && i % 2 == 0) {
            // Half a step further on, since sparks are 2 pi / sparks apart, puts the twinkle
            // midway to the next spark. It appears at every second spark, a little inside the
            // ring, at 0.8 to 0.95 of the radius. With five rings the outer ones are 2, 3 and 4.
            const double b = a + kPi / sparks;
            const double r2 = radius * rng.range(0.8, 0.95);
            star(cr, cx + std::cos(b) * r2, cy + std::sin(b) * r2, size * 0.9, size * 0.25, 4);
            setColor(cr, palette::white, 0.9);
            cairo_fill(cr);
        }
    }
}

// Builds one atlas from a range of kinds counted from 1, both ends included. Kinds 1 and 2 give 4
// + 8 = 12 pictures, kinds 3 and 4 give 4 + 5 = 9. The range must stay within 1 to 4, the rows of
// kFireworks.
AtlasSpec fireworks(const std::string& atlas, int firstKind, int lastKind) {
    AtlasSpec a{atlas, {}};
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        const FireworkKind& k = kFireworks[kind - 1];
        for (int ring = 0; ring < k.rings; ++ring) {
            const int side = ringSide(k, ring);
            // Names count kind and ring from 1 while the drawing counts both from 0. The kind is
            // lowered inside the lambda and the ring is raised in the name, so Fireworks2_1 is row
            // 1, ring 0.
            a.pictures.push_back({"Fireworks" + std::to_string(kind) + "_" + std::to_string(ring + 1), side, side,
                                  [kind, ring](cairo_t* cr, int w, int h) { fireworkRing(cr, w, h, kind - 1, ring); }});
        }
    }
    return a;
}

// ---------------------------------------------------------------- pause panel and quit dialog

void iconCaptionButton(cairo_t* cr, double w, double h, unsigned c, bool pressed, void (*icon)(cairo_t*, const Box&),
                       const std::string& caption) {
    // The icon gets the face from 8 to 64 percent of its height and the caption from 66 to 92, so
    // the two bands cannot overlap at any size. Both follow the face returned for the pressed or
    // released state.
    const Box f = ui::button(cr, w, h, c, pressed);
    icon(cr, {f.x, f.y + f.h * 0.08, f.w, f.h * 0.56});
    text(cr, caption, f.x + 10, f.y + f.h * 0.66, f.w - 20, f.h * 0.26, 32, palette::white, 2.5, darker(c, 0.55));
}

AtlasSpec pause() {
    AtlasSpec a{"pause", {}};
    a.pictures.push_back({"btn_Pause", 64, 64, [](cairo_t* cr, int w, int h) {
                              // The round button is an argument of the icon call, so it is drawn
                              // before the icon starts, and the face it returns tells the icon
                              // where to go.
                              ui::iconPause(cr, ui::roundButton(cr, w, h, kGreen, false));
                          }});
    a.pictures.push_back({"btn_Retry", 64, 64, [](cairo_t* cr, int w, int h) {
                              ui::iconRetry(cr, ui::roundButton(cr, w, h, kOrange, false));
                          }});
    struct Act {
        const char* name;
        // The width is part of the row because the buttons come in two sizes, 120 and 250 px. The
        // height of 150 is common to the four.
        int w;
        unsigned color;
        void (*icon)(cairo_t*, const Box&);
        const char* caption;
    };
    const Act acts[4] = {{"btn_pause_Home", 120, kOrange, ui::iconHome, "Home"},
                         {"btn_pause_Settings", 120, kBlue, ui::iconGear, "Settings"},
                         {"btn_pause_Select", 250, kPurple, ui::iconList, "Stage Select"},
                         {"btn_pause_Retry", 250, kRed, ui::iconRetry, "Retry"}};
    for (const Act& act : acts) {
        ui::addButton(a.pictures, act.name, std::string(act.name) + "_on", act.w, 150,
                      [act](cairo_t* cr, int w, int h, bool p) {
                          iconCaptionButton(cr, w, h, act.color, p, act.icon, act.caption);
                      });
    }
    ui::addButton(a.pictures, "btn_Back_L", "btn_Back_L_on", 100, 64, [](cairo_t* cr, int w, int h, bool p) {
        const Box f = ui::button(cr, w, h, kYellow, p);
        // The arrow gets a square of 0.6 of the face's height, centred between top and bottom. The
        // word starts 2 px after it and ends 6 px before the right edge, so it shrinks to what the
        // arrow leaves free.
        ui::iconBack(cr, {f.x + 6, f.y + f.h * 0.2, f.h * 0.6, f.h * 0.6});
        text(cr, "Back", f.x + f.h * 0.6 + 8, f.y + 8, f.w - f.h * 0.6 - 14, f.h - 16, 30, palette::white, 2.2,
             darker(kYellow, 0.6));
    });
    // The dialog: its lower 72 px carry the OK and Cancel buttons at the corners.
    a.pictures.push_back({"QuitDialog", 400, 280, [](cairo_t* cr, int w, int h) {
                              ui::panel(cr, 0, 0, w, h, 28);
                              ui::frogHead(cr, w / 2.0, 70, 78, palette::frogGreen, true);
                              // A sweat drop: leaving already?
                              cairo_move_to(cr, w / 2.0 + 44, 38);
                              // The two curves start and end at the same point, (w / 2 + 44, 38),
                              // so the drop is a closed shape with its tip at the top, beside the
                              // frog's head.
                              cairo_curve_to(cr, w / 2.0 + 52, 50, w / 2.0 + 54, 58, w / 2.0 + 47, 62);
                              cairo_curve_to(cr, w / 2.0 + 40, 64, w / 2.0 + 37, 54, w / 2.0 + 44, 38);
                              fillOutlined(cr, lighter(kBlue, 0.4), 2);
                              // The question takes y = 122 to 182. The button band begins at 280 -
                              // 72 = 208, so 26 px stay free between them.
                              text(cr, "Quit the game?", 30, 122, w - 60, 60, 44, palette::brown, 0);
                          }});
    // Both answers are 180 x 72. Side by side they take 360 of the dialog's 400 px and just fill
    // its lower band, so a larger button would need a larger dialog.
    ui::addButton(a.pictures, "QuitOK", "QuitOK_on", 180, 72,
                  [](cairo_t* cr, int w, int h, bool p) { ui::captionButton(cr, w, h, kGreen, p, "OK", 40); });
    ui::addButton(a.pictures, "QuitCancel", "QuitCancel_on", 180, 72,
                  [](cairo_t* cr, int w, int h, bool p) { ui::captionButton(cr, w, h, kRed, p, "Cancel", 40); });
    return a;
}

// Nothing else here uses this object by name: constructing it at program start hands over the
// family's name and the function that lists its atlases. It stands last, after the tables the
// drawings read. A new atlas function has to be added to this list to become part of the family.
const Family family("interface", [] {
    return std::vector<AtlasSpec>{loading(),  otherButtons(), settings(),
                                  start(),    stageClear(),   fireworks("Fireworks1", 1, 2),
                                  fireworks("Fireworks2", 3, 4), pause()};
});

}  // namespace
