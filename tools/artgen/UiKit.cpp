/*
 * Draws the parts of the user interface: buttons, panels, ribbons, rating stars, white icons and a
 * frog's head. Proportions come from the size passed in, with limits on line widths so that small
 * pictures stay readable. A button returns the box of its face, which moves down when pressed, so
 * a caption or icon placed in that box moves with it. Icons build one path centred in their box
 * and hand it to whiteIcon, which paints and consumes it.
 */
#include "UiKit.h"

#include "Style.h"

#include <algorithm>
#include <cmath>

namespace art::ui {

using namespace art::style;

namespace {

// Outline width is 5% of the height within limits: 72 gives 3.6, while 100 would give 5 and is
// held at 4.5.
double lineOf(double h) { return std::clamp(h * 0.05, 2.0, 4.5); }

double side(const Box& b) { return std::min(b.w, b.h); }

// Draws the current path as a white icon with the warm outline.
// The outline goes behind the fill, so overlapping parts read as one shape.
void whiteIcon(cairo_t* cr, double s) {
    // Half of the stroke shows outside the shape, since the white fill covers the rest: s = 50
    // gives a width of 7 and a visible rim of 3.5. The whole icon must be in the path by now, or a
    // later part would put its outline over an earlier fill.
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, std::max(3.0, s * 0.14));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

}  // namespace

// Height of the edge visible under a raised button, in whole units and at least 3: a height of 72
// gives 6, and 100 gives 9.
double lipOf(double height) { return std::max(3.0, std::round(height * 0.09)); }

// A raised button is a dark shape with the face drawn above it; a pressed one has just the face,
// lowered by the lip. Both returned boxes have the same size and differ in y by the lip. A
// negative radius selects 28% of the shorter side.
Box button(cairo_t* cr, double w, double h, unsigned color, bool pressed, double radius) {
    const double lw = lineOf(h);
    const double lip = lipOf(h);
    const double r = radius < 0 ? std::min(w, h) * 0.28 : radius;
    const double half = lw / 2;
    if (!pressed) {
        // Insets by half the line width keep the outline inside the picture. For h = 100 this
        // shape spans 11.25 to 97.75, and its stroke of 4.5 ends exactly at 100.
        roundedRect(cr, half, lip + half, w - lw, h - lip - lw, r);
        fillOutlined(cr, darker(color, 0.35), lw);
        // Has the same size as the dark shape but sits higher by the lip, so a strip of that shape
        // stays visible below.
        roundedRect(cr, half, half, w - lw, h - lip - lw, r);
        fillVertical(cr, lighter(color, 0.3), color, 0, h - lip, lw);
        // A shine across the upper half of the face.
        cairo_save(cr);
        roundedRect(cr, lw * 1.6, lw * 1.4, w - lw * 3.2, (h - lip) * 0.42, std::max(0.0, r - lw));
        setColor(cr, palette::white, 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
        return {half, half, w - lw, h - lip - lw};
    }
    const unsigned face = darker(color, 0.18);
    roundedRect(cr, half, lip + half, w - lw, h - lip - lw, r);
    // The gradient ends 35% of the way down and continues in the plain face colour, so the dark
    // part reads as a shadow inside the top edge. For h = 100 it runs from 9 to 40.85.
    fillVertical(cr, darker(color, 0.42), face, lip, lip + (h - lip) * 0.35, lw);
    return {half, lip + half, w - lw, h - lip - lw};
}

// Draws a square button in the middle of the area. The lip takes height from the face, so it is a
// little wider than high: for d = 100 it is 95.5 x 86.5, and roundedRect cuts the radius from 50
// to 43.25.
Box roundButton(cairo_t* cr, double w, double h, unsigned color, bool pressed) {
    const double d = std::min(w, h);
    cairo_save(cr);
    cairo_translate(cr, (w - d) / 2, (h - d) / 2);
    const Box face = button(cr, d, d, color, pressed, d / 2);
    cairo_restore(cr);
    // The face was measured in the shifted coordinates, so the shift is added back for the caller.
    return {face.x + (w - d) / 2, face.y + (h - d) / 2, face.w, face.h};
}

void captionButton(cairo_t* cr, double w, double h, unsigned color, bool pressed, const std::string& caption,
                   double maxSize) {
    const Box f = button(cr, w, h, color, pressed);
    // Must use the same height as button does, so that the caption's outline stays in proportion
    // to the button's.
    const double lw = lineOf(h);
    // The margins of 8% and 14% on both sides leave the 84% x 72% box centred on the face. A
    // pressed caption takes 15% of the button colour, dimming along with the face.
    text(cr, caption, f.x + f.w * 0.08, f.y + f.h * 0.14, f.w * 0.84, f.h * 0.72, maxSize,
         pressed ? mix(palette::white, color, 0.15) : palette::white, lw * 0.9, darker(color, 0.55));
}

// Appends the raised picture first, then the pressed one. Each lambda holds its own copy of draw,
// because the pictures may be drawn after the caller's object is gone.
void addButton(std::vector<Picture>& out, const std::string& name, const std::string& pressedName, int w, int h,
               const ButtonDraw& draw) {
    out.push_back({name, w, h, [draw](cairo_t* cr, int pw, int ph) { draw(cr, pw, ph, false); }});
    out.push_back({pressedName, w, h, [draw](cairo_t* cr, int pw, int ph) { draw(cr, pw, ph, true); }});
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, unsigned fill) {
    // A panel of 436 x 516 would get 10.9 here and is held at 5.
    const double lw = std::clamp(std::min(w, h) * 0.025, 3.0, 5.0);
    roundedRect(cr, x + lw / 2, y + lw / 2, w - lw, h - lw, radius);
    fillVertical(cr, lighter(fill, 0.4), fill, y, y + h, lw);
    roundedRect(cr, x + lw * 2.2, y + lw * 2.2, w - lw * 4.4, h - lw * 4.4, std::max(0.0, radius - lw * 2));
    setColor(cr, mix(fill, palette::brown, 0.35), 0.7);
    cairo_set_line_width(cr, lw * 0.6);
    // For lw = 5 the pattern is 8 on and 7 off. The round caps left set by fillVertical add 1.5 to
    // each end, so the eye sees dashes of 11 with gaps of 4.
    const double dash[] = {lw * 1.6, lw * 1.4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // Dashes belong to the context, and without this reset later outlines would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void ribbon(cairo_t* cr, double w, double h, unsigned color, const std::string& caption) {
    const double lw = lineOf(h) * 0.9;
    // Limited by the height as well, so that a long, low ribbon does not get stretched tails.
    const double tail = std::min(w * 0.12, h * 0.9);
    const double bandTop = h * 0.08;
    const double bandH = h * 0.68;  // the tails end above the bottom edge
    const double drop = h * 0.2;
    // The tails, folded behind the band.
    for (int sideSign : {-1, 1}) {
        const double outer = sideSign < 0 ? lw : w - lw;
        // The tail runs on to 1.25 tail while the band starts at 0.7 tail, so the joint is hidden
        // under the band.
        const double inner = sideSign < 0 ? tail * 1.25 : w - tail * 1.25;
        cairo_move_to(cr, inner, bandTop + drop);
        cairo_line_to(cr, outer, bandTop + drop);
        // The sign moves this point towards the middle on both sides, which cuts the notch into
        // the tail's end.
        cairo_line_to(cr, outer + sideSign * -tail * 0.35, bandTop + drop + bandH / 2);
        cairo_line_to(cr, outer, bandTop + drop + bandH);
        cairo_line_to(cr, inner, bandTop + drop + bandH);
        cairo_close_path(cr);
        fillOutlined(cr, darker(color, 0.3), lw);
    }
    // The gently arched band.
    const double l = tail * 0.7;
    const double r = w - tail * 0.7;
    cairo_move_to(cr, l, bandTop + drop * 0.6);
    // The control points are chosen so that the curve's middle lies exactly at bandTop: a quarter
    // of 0.6 drop plus three quarters of -0.2 drop is 0. The lower edge repeats the curve bandH
    // further down.
    cairo_curve_to(cr, w * 0.35, bandTop - drop * 0.2, w * 0.65, bandTop - drop * 0.2, r, bandTop + drop * 0.6);
    cairo_line_to(cr, r, bandTop + drop * 0.6 + bandH);
    cairo_curve_to(cr, w * 0.65, bandTop - drop * 0.2 + bandH, w * 0.35, bandTop - drop * 0.2 + bandH, l,
                   bandTop + drop * 0.6 + bandH);
    cairo_close_path(cr);
    fillVertical(cr, lighter(color, 0.25), color, bandTop, bandTop + bandH, lw);
    // The limit of 200 is generous, so the box normally decides the size. text asks for the font,
    // so loadFont must have run before a ribbon is drawn.
    text(cr, caption, l + w * 0.04, bandTop + bandH * 0.12, r - l - w * 0.08, bandH * 0.8, 200, palette::white,
         lw * 0.9, darker(color, 0.55));
}

void ratingStar(cairo_t* cr, double cx, double cy, double r, bool lit) {
    const double lw = std::max(2.0, r * 0.09);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (lit) {
        // A five-pointed star reaches r upwards but only about 0.81 r downwards; the small shift
        // down partly evens that out.
        star(cr, cx, cy + r * 0.06, r, r * 0.5);
        fillShaded(cr, palette::yellow, cx, cy, r, lw);
        star(cr, cx, cy + r * 0.06, r * 0.55, r * 0.28);
        setColor(cr, lighter(palette::yellow, 0.5), 0.8);
        cairo_fill(cr);
        gloss(cr, cx - r * 0.25, cy - r * 0.25, r * 0.22, r * 0.14, 0.8);
    } else {
        star(cr, cx, cy + r * 0.06, r, r * 0.5);
        // The outline is also drawn 40% towards grey, so an unlit star recedes as a whole.
        fillVertical(cr, 0xC9C4B8, 0x9E988C, cy - r, cy + r, lw, mix(palette::outline, 0x808080, 0.4));
        star(cr, cx, cy + r * 0.1, r * 0.5, r * 0.25);
        setColor(cr, 0x000000, 0.12);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void iconHome(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.8;
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    // Goes clockwise from the roof's tip in a single outline. The door is a notch from the floor,
    // so no hole is needed; for s = 100 it is 20 wide and 28 high.
    cairo_move_to(cr, cx, cy - s * 0.48);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.42);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.42);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.34, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.34, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.5, cy - s * 0.02);
    cairo_close_path(cr);
    whiteIcon(cr, s);
}

void iconRetry(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.78;
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2 + s * 0.04;
    const double r = s * 0.36;
    const double t = s * 0.13;  // half thickness of the ring
    const double a0 = -kPi * 0.35;
    const double a1 = kPi * 1.2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r + t, a0, a1);
    // Running back along the inner radius turns the two arcs into one closed band. It covers 1.55
    // pi, about 279 degrees, and leaves a gap of 81 for the arrow head.
    cairo_arc_negative(cr, cx, cy, r - t, a1, a0);
    cairo_close_path(cr);
    // The arrow head at the start of the ring, pointing clockwise.
    const double hx = cx + r * std::cos(a0);
    const double hy = cy + r * std::sin(a0);
    // Unit vector along the ring in the direction of growing angle. The tip is placed against it,
    // so it reaches into the gap before the ring's start.
    const double tx = std::cos(a0 + kPi / 2);
    const double ty = std::sin(a0 + kPi / 2);
    cairo_new_sub_path(cr);
    // The base is 2.3 t to each side of the ring's middle line, so the barbs stand out 1.3 t
    // beyond the band.
    cairo_move_to(cr, hx + std::cos(a0) * t * 2.3, hy + std::sin(a0) * t * 2.3);
    cairo_line_to(cr, hx - tx * t * 2.6, hy - ty * t * 2.6);
    cairo_line_to(cr, hx - std::cos(a0) * t * 2.3, hy - std::sin(a0) * t * 2.3);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    whiteIcon(cr, s);
}

void iconList(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.74;
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Steps of 0.36 s with squares of 0.28 s fill exactly s. The gaps are 0.08 s, narrower
            // than the two outlines of at least 0.07 s that meet there, so the squares sit on a
            // solid dark grid.
            roundedRect(cr, cx - s / 2 + i * s * 0.36, cy - s / 2 + j * s * 0.36, s * 0.28, s * 0.28, s * 0.07);
        }
    }
    whiteIcon(cr, s);
}

void iconGear(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.8;
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * kPi * 2 / (teeth * 4);
        // Each tooth takes four points, two on the outer radius and two on the inner, which gives
        // flat tips and flat valleys.
        const double r = (i % 4 < 2) ? s * 0.48 : s * 0.36;
        cairo_line_to(cr, cx + r * std::cos(a + kPi / (teeth * 4)), cy + r * std::sin(a + kPi / (teeth * 4)));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Runs against the direction of the rim, so the winding rule counts zero inside and the hole
    // stays open.
    cairo_arc_negative(cr, cx, cy, s * 0.15, 0, -2 * kPi);
    cairo_close_path(cr);
    whiteIcon(cr, s);
}

void iconPlay(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.7;
    // The triangle's centre of mass lies about 0.09 s left of its origin; the shift brings it back
    // near the middle of the box.
    const double cx = b.x + b.w / 2 + s * 0.06;
    const double cy = b.y + b.h / 2;
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.44, cy);
    cairo_line_to(cr, cx - s * 0.36, cy + s * 0.44);
    cairo_close_path(cr);
    whiteIcon(cr, s);
}

void iconPause(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.62;
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    // The bars cover 0.12 s to 0.38 s on either side of the centre, leaving a gap of 0.24 s.
    roundedRect(cr, cx - s * 0.38, cy - s * 0.45, s * 0.26, s * 0.9, s * 0.08);
    roundedRect(cr, cx + s * 0.12, cy - s * 0.45, s * 0.26, s * 0.9, s * 0.08);
    whiteIcon(cr, s);
}

void iconClose(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.62;
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    const double t = s * 0.14;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    cairo_new_sub_path(cr);
    const double l = s * 0.5;
    // The twelve corners of an upright plus, in order around it; the rotation by 45 degrees turns
    // it into a cross. The points are transformed as they are added, so the path stays turned
    // after the restore.
    const double pts[][2] = {{-t, -l}, {t, -l}, {t, -t}, {l, -t}, {l, t},  {t, t},
                             {t, l},   {-t, l}, {-t, t}, {-l, t}, {-l, -t}, {-t, -t}};
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_restore(cr);
    whiteIcon(cr, s);
}

void iconBack(cairo_t* cr, const Box& b) {
    const double s = side(b) * 0.7;
    const double cx = b.x + b.w / 2;
    const double cy = b.y + b.h / 2;
    // The tip is at the left; the head is 0.84 s high and the shaft 0.34 s thick.
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.42);
    cairo_line_to(cr, cx - s * 0.05, cy - s * 0.17);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.17);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.17);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.17);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.42);
    cairo_close_path(cr);
    whiteIcon(cr, s);
}

// Leaves its fill rule, line width, line cap and source set on the context, so a caller that needs
// its own should save them first.
void frogHead(cairo_t* cr, double cx, double cy, double size, unsigned body, bool blink) {
    const double s = size / 2;
    const double lw = std::max(1.5, size * 0.045);
    // Head with the two eye bumps, as one outlined shape.
    cairo_new_path(cr);
    ellipse(cr, cx, cy + s * 0.18, s * 0.95, s * 0.66);
    circle(cr, cx - s * 0.48, cy - s * 0.32, s * 0.34);
    circle(cr, cx + s * 0.48, cy - s * 0.32, s * 0.34);
    // The three shapes overlap and run in the same direction, so winding fills them as one;
    // even-odd would leave holes where the eye bumps meet the head.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    setColor(cr, palette::outline);
    // The fill drawn next covers the inner half and the lines inside the overlaps, leaving lw
    // visible around the joint silhouette: 4.5 for size 100.
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    fillShaded(cr, body, cx, cy, s, 0);
    for (int k : {-1, 1}) {
        const double ex = cx + k * s * 0.48;
        const double ey = cy - s * 0.32;
        circle(cr, ex, ey, s * 0.23);
        fillOutlined(cr, palette::white, lw * 0.7);
        if (blink) {
            cairo_move_to(cr, ex - s * 0.14, ey + s * 0.02);
            cairo_curve_to(cr, ex - s * 0.05, ey + s * 0.1, ex + s * 0.05, ey + s * 0.1, ex + s * 0.14, ey + s * 0.02);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, lw);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            // The pupils move outwards with k, while the glints below are offset to the upper left
            // on both eyes, as if lit from one side.
            circle(cr, ex + k * s * 0.03, ey + s * 0.03, s * 0.12);
            fillOutlined(cr, palette::outline, 0);
            circle(cr, ex + k * s * 0.03 - s * 0.04, ey - s * 0.02, s * 0.045);
            fillOutlined(cr, palette::white, 0);
        }
    }
    // Cheeks and smile.
    ellipse(cr, cx - s * 0.55, cy + s * 0.28, s * 0.15, s * 0.09);
    // Starts its own subpath, so both cheeks take the one translucent fill below.
    ellipse(cr, cx + s * 0.55, cy + s * 0.28, s * 0.15, s * 0.09);
    setColor(cr, palette::pink, 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, cx - s * 0.32, cy + s * 0.2);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.45, cx + s * 0.12, cy + s * 0.45, cx + s * 0.32, cy + s * 0.2);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace art::ui
