// The gimmick family: balls, bar pieces, mushrooms, pins, rope and chain
// links, the ring hole's bar, push-block faces, the fan, the shoot, the
// springboard balls, the duster's nozzle, the lotus platform, the croak
// bubbles, and the hazards (bomb, blast, seeds, the sleeping attacker).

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

// ---------------------------------------------------------------- balls

// Balls fill their circle: the game scales them to 2 r and rings them with a
// 4 px outline of its own.
void ballBase(cairo_t* cr, double w, double h, unsigned c) {
    // The radius stops 1 px short of the half width so that the outline has room: a 64 px picture
    // gives a radius of 31 around (32, 32).
    circle(cr, w / 2, h / 2, w / 2 - 1);
    fillShaded(cr, c, w / 2, h / 2, w / 2, 2.5);
}

// Draws one ball by number, from 1 to 7; 7 has no case of its own and takes the default. Each case
// paints its body first and its pattern on top, and all of them meet at the shared highlight after
// the switch. The radius comes from the width alone, so the picture has to be square for the ball
// to fill it.
void ball(cairo_t* cr, double w, double h, int kind) {
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = w / 2 - 1;
    switch (kind) {
        case 1: {  // iron ball with rivets
            ballBase(cr, w, h, 0x5E6670);
            // Six rivets stand 60 degrees apart, the whole set turned by 0.3 radians so that none
            // lies exactly on the horizontal axis. With r = 31 their centres are 19.2 px from the
            // middle, clear of both the hub (9.3 px) and the rim.
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3 + 0.3;
                circle(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, 3.2);
                fillShaded(cr, 0x9AA3AD, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, 3.2, 1.2);
            }
            circle(cr, cx, cy, r * 0.3);
            fillShaded(cr, 0x848C96, cx, cy, r * 0.3, 1.5);
            break;
        }
        case 2: {  // beach ball
            // White sits at every odd index, so no two coloured segments touch, not even where the
            // sixth meets the first.
            const unsigned colors[6] = {palette::red, palette::white, palette::yellow,
                                        palette::white, palette::blue, palette::white};
            for (int i = 0; i < 6; ++i) {
                cairo_move_to(cr, cx, cy);
                // Taking off a quarter turn puts the start of segment 0 at twelve o'clock, and
                // angles grow clockwise because y points down. cairo_arc first draws a line from
                // the current point, here the centre, to the start of the arc; closing the path
                // adds the other straight side of the wedge.
                cairo_arc(cr, cx, cy, r, i * kPi / 3 - kPi / 2, (i + 1) * kPi / 3 - kPi / 2);
                cairo_close_path(cr);
                setColor(cr, colors[i]);
                cairo_fill(cr);
            }
            circle(cr, cx, cy, r * 0.18);
            setColor(cr, palette::white);
            cairo_fill(cr);
            // Shading over the segments, then the outline.
            circle(cr, cx, cy, r);
            // The inner circle is moved up and to the left, so the white glow sits where the light
            // comes from. It has faded out at 0.6 of the way, and from there a faint black grows
            // towards the rim.
            cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
            cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.2);
            cairo_set_source(cr, p);
            // The fill keeps the path because the same circle is stroked as the outline just
            // below.
            cairo_fill_preserve(cr);
            // The context holds its own reference to the source pattern, so ours can be dropped as
            // soon as the fill is done.
            cairo_pattern_destroy(p);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        }
        case 3: {  // orange rubber ball with seams
            ballBase(cr, w, h, palette::orange);
            setColor(cr, darker(palette::orange, 0.45));
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx, cy + r);
            cairo_move_to(cr, cx - r, cy);
            cairo_line_to(cr, cx + r, cy);
            cairo_stroke(cr);
            cairo_new_path(cr);
            // The side seams are arcs of circles whose centres lie outside the ball. With r = 31
            // the left one is centred 38.75 px left of the middle with radius 29.45, so it bulges
            // to 9.3 px from the middle, and its ends lie about 28 px out, still inside the rim.
            // The right seam mirrors it.
            cairo_arc(cr, cx - r * 1.25, cy, r * 0.95, -0.8, 0.8);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, cx + r * 1.25, cy, r * 0.95, kPi - 0.8, kPi + 0.8);
            cairo_stroke(cr);
            break;
        }
        case 4: {  // polka-dot ball
            ballBase(cr, w, h, palette::pink);
            const double dots[][3] = {{0, 0, 7}, {-16, -14, 5}, {15, -15, 5}, {-18, 12, 5}, {17, 13, 5}, {0, -22, 3.5},
                                      {0, 22, 3.5}, {-23, 0, 3.5}, {23, 0, 3.5}};
            // Offsets and radii are written in pixels for a ball of radius 31, which is what a 64
            // px picture gives; the factor r / 31 rescales them for another size. The outermost
            // dots reach about 26.6 of those 31 px, so none touches the outline.
            for (const auto& d : dots) {
                circle(cr, cx + d[0] * r / 31, cy + d[1] * r / 31, d[2] * r / 31);
                setColor(cr, palette::white, 0.9);
                cairo_fill(cr);
            }
            break;
        }
        case 5: {  // wooden ball with rings
            ballBase(cr, w, h, 0xC08A4E);
            setColor(cr, darker(0xC08A4E, 0.3), 0.7);
            cairo_set_line_width(cr, 1.6);
            // The four rings share a centre shifted right and down from that of the ball, so they
            // look like the grain of a cut log and not like a target.
            for (double k : {0.25, 0.45, 0.65, 0.85}) {
                cairo_new_path(cr);
                cairo_arc(cr, cx + r * 0.15, cy + r * 0.1, r * k, 0, 2 * kPi);
                cairo_stroke(cr);
            }
            break;
        }
        case 6: {  // the chainsaw: a saw blade whose teeth reach the rim
            const int teeth = 16;
            cairo_new_path(cr);
            // Each tooth takes 22.5 degrees. It climbs slowly from its root at 0.78 r to its tip
            // three quarters of the way on (16.9 degrees), then drops to the next root within the
            // last 5.6 degrees, which gives the teeth their slant. On the empty path the first
            // cairo_line_to acts as a move, so no stray line runs in from elsewhere.
            for (int i = 0; i < teeth; ++i) {
                const double a = i * 2 * kPi / teeth;
                const double b = a + 2 * kPi / teeth * 0.75;
                cairo_line_to(cr, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78);
                cairo_line_to(cr, cx + std::cos(b) * (r - 0.5), cy + std::sin(b) * (r - 0.5));
            }
            cairo_close_path(cr);
            fillShaded(cr, 0xC9D1D8, cx, cy, r, 2.2);
            circle(cr, cx, cy, r * 0.62);
            setColor(cr, 0x8E98A2, 0.8);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            for (int i = 0; i < 4; ++i) {
                const double a = i * kPi / 2 + kPi / 4;
                circle(cr, cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, r * 0.1);
                fillOutlined(cr, 0x6F7A85, 1.2);
            }
            circle(cr, cx, cy, r * 0.2);
            fillShaded(cr, palette::red, cx, cy, r * 0.2, 2);
            break;
        }
        default: {  // glass marble with a swirl
            ballBase(cr, w, h, 0x5FC3E8);
            cairo_move_to(cr, cx - r * 0.6, cy + r * 0.3);
            // The first control point lies above the centre and the second below it, which bends
            // the stroke into an S from lower left to upper right.
            cairo_curve_to(cr, cx - r * 0.2, cy - r * 0.6, cx + r * 0.3, cy + r * 0.6, cx + r * 0.65, cy - r * 0.25);
            setColor(cr, palette::white, 0.7);
            cairo_set_line_width(cr, r * 0.18);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // The highlight comes last so that it lies over the pattern of whichever ball was drawn. It
    // sits at the upper left, on the same side as the glow of the beach ball.
    gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.17, 0.65);
}

// ---------------------------------------------------------------- bar pieces

// Bars are stretched to any size, so they are drawn stretch-friendly: a
// bevelled plate with a pattern that still reads when squeezed.
// Bars are stretched by the game to their bar's size, a narrow long box (a
// gear spoke of 14 x 196 shows 16 x 198). So each is drawn as such a bar, in
// a kBarWidth x kBarLength space squeezed onto the square picture: stretched
// back to a bar, its outline is even all round, its ends are rounded and its
// marks run along or across the bar instead of smearing.
constexpr double kBarWidth = 22;
constexpr double kBarLength = 202;

// Draws one bar by number. The kind is a 1-based index into the table of looks, so it must lie
// from 1 to 22; nothing here checks it, and the loop in gimmick1 that asks for the bars has to
// keep the same upper bound as the table.
void bar(cairo_t* cr, double w, double h, int kind) {
    struct Look {
        unsigned color;
        int pattern;  // 0 plain, 1 wood grain, 2 stripes, 3 bands, 4 checks, 5 metal with end plates
    };
    // The position in the table is the number in the picture's name: the first entry becomes
    // "box1", the last "box22". Inserting or reordering entries therefore changes the look of
    // existing pictures, so a new look belongs at the end, together with a larger array size and
    // loop bound.
    const Look looks[22] = {{0xC8894A, 1}, {palette::red, 2},    {palette::blue, 0},    {palette::yellow, 3},
                            {0x7CBD27, 4}, {palette::purple, 2}, {0xA0672F, 1},         {palette::orange, 3},
                            {0x8A96A3, 5}, {palette::pink, 4},   {0x49B3A5, 2},         {0xE0B95C, 1},
                            {0x5B7BD5, 3}, {0xD96F4C, 5},        {0x9BCB5A, 2},         {0xB07CC6, 3},
                            {0xE8C9A0, 1}, {0x6CA0C8, 4},        {0x8C7B6B, 5},         {0xF28C8C, 0},
                            {0x60B860, 3}, {0xF3B04A, 2}};
    const Look l = looks[kind - 1];
    const double bw = kBarWidth;
    const double bh = kBarLength;
    const double line = 3.2;  // one texel at the ends, where the squeeze is strongest
    cairo_save(cr);
    // From here on everything is measured in bar units. On a 64 x 64 picture one unit is 2.91
    // texels across but only 0.32 along the bar, so shapes that look right here appear squashed in
    // the atlas picture.
    cairo_scale(cr, w / bw, h / bh);

    // Body: shaded across the bar (light at the left, as lit from the upper left).
    const double inset = line / 2;
    cairo_pattern_t* body = cairo_pattern_create_linear(inset, 0, bw - inset, 0);
    // Splits a 0xRRGGBB colour into the 0 to 1 channels cairo expects: 0xC8894A becomes 200, 137
    // and 74 over 255, about 0.78, 0.54 and 0.29.
    auto stop = [](cairo_pattern_t* p, double at, unsigned c) {
        cairo_pattern_add_color_stop_rgb(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                         (c & 0xFF) / 255.0);
    };
    stop(body, 0.0, lighter(l.color, 0.3));
    stop(body, 0.45, l.color);
    stop(body, 1.0, darker(l.color, 0.18));
    // The path is pulled in by half the line width because a stroke straddles its path: the sides
    // lie at 1.6 and 20.4, and a 3.2 wide stroke then ends exactly at 0 and 22. The outline
    // further down repeats this rectangle and must stay equal to it.
    roundedRect(cr, inset, inset, bw - line, bh - line, 7);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Marks, kept clear of the outline.
    cairo_save(cr);
    // The clip leaves 4.7 to 17.3 across and 5.7 to 196.3 along the bar. The patterns below rely
    // on it: they draw from edge to edge, or beyond the ends, and let it trim them.
    roundedRect(cr, line + 1.5, line + 2.5, bw - 2 * line - 3, bh - 2 * line - 5, 5);
    cairo_clip(cr);
    const unsigned ink = darker(l.color, 0.3);
    switch (l.pattern) {
        case 1:  // wood grain along the bar, with a knot
            setColor(cr, ink, 0.55);
            cairo_set_line_width(cr, 1.3);
            // Three grain lines start at x = 7, 11 and 15, and each sways by control points 2.2 to
            // either side.
            for (int i = 0; i < 3; ++i) {
                const double x = 7 + i * 4;
                cairo_move_to(cr, x, 0);
                cairo_curve_to(cr, x + 2.2, bh * 0.3, x - 2.2, bh * 0.6, x + 0.8, bh);
            }
            cairo_stroke(cr);
            // The remainder of the kind moves the knot so that wooden bars differ: kind 12 has it
            // at 60.6 along the bar, kinds 1 and 7 at 76.8 and kind 17 at 92.9.
            ellipse(cr, bw * 0.55, bh * (0.3 + 0.08 * (kind % 3)), 2.2, 9);
            cairo_stroke(cr);
            break;
        case 2:  // diagonal stripes
            setColor(cr, lighter(l.color, 0.45), 0.75);
            // Stripes repeat every 22 units and are 11 high, so colour and gap are equal, and each
            // drops by 14 from left to right. The loop begins at y = -44 and ends at 242, so the
            // slanted ends leave no bare corner on the 202 long bar.
            for (int i = -2; i < 12; ++i) {
                const double y = i * 22;
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, bw, y + 14);
                cairo_line_to(cr, bw, y + 25);
                cairo_line_to(cr, 0, y + 11);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            break;
        case 3:  // bands across the bar
            setColor(cr, lighter(l.color, 0.5), 0.8);
            // The bands start at 18, 50 and so on up to 178, each 12 long, so the last ends at
            // 190, still inside the clip.
            for (int i = 0; i < 6; ++i) cairo_rectangle(cr, 0, 18 + i * 32, bw, 12);
            cairo_fill(cr);
            break;
        case 4:  // two rows of checks
            setColor(cr, ink, 0.42);
            // Each step fills one half of the width, left for even j and right for odd, which
            // gives the checker pattern. Nine steps of 24 make 216, more than the bar's 202, and
            // the clip cuts the rest.
            for (int j = 0; j < 9; ++j) cairo_rectangle(cr, (j % 2) * bw / 2, j * 24, bw / 2, 24);
            cairo_fill(cr);
            break;
        case 5:  // metal: a groove along the bar between two end plates
            setColor(cr, ink, 0.55);
            // The groove runs from 26 to 176 and the plates cover 12 to 20 and 182 to 190, which
            // leaves a gap of 6 units at both ends.
            cairo_rectangle(cr, bw / 2 - 1.2, 26, 2.4, bh - 52);
            cairo_fill(cr);
            setColor(cr, lighter(l.color, 0.35), 0.9);
            cairo_rectangle(cr, 0, 12, bw, 8);
            cairo_rectangle(cr, 0, bh - 20, bw, 8);
            cairo_fill(cr);
            break;
        default:
            break;
    }
    // Drops the clip, which cairo can otherwise only narrow, while the bar scale of the outer save
    // stays. With the clip still set, the outline below would be cut away.
    cairo_restore(cr);

    // A highlight down the lit side, then the outline.
    roundedRect(cr, line + 1.5, 10, 3.2, bh - 20, 1.6);
    setColor(cr, palette::white, 0.35);
    cairo_fill(cr);
    roundedRect(cr, inset, inset, bw - line, bh - line, 7);
    setColor(cr, palette::outline);
    // The pen is squeezed along with the shape because the scale is still in force when the stroke
    // is made. On a 64 x 64 picture the line is about 9.3 texels wide at the long sides and 1 at
    // the ends, and it becomes even once the picture is stretched to a bar.
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- mushrooms

void mushroom(cairo_t* cr, double w, double h, int kind) {
    // The kind is a 1-based index here too, from 1 to 6, matching the numbers of the "kinoko"
    // pictures.
    const unsigned caps[6] = {palette::red, 0xB7793F, palette::purple, palette::yellow, palette::blue, palette::pink};
    const unsigned c = caps[kind - 1];
    const double cx = w / 2;
    // Stem.
    roundedRect(cr, cx - 11, h * 0.45, 22, h * 0.5, 9);
    // The stem starts at 0.45 h, well above the cap's lower edge, so the cap painted afterwards
    // hides its top end.
    fillVertical(cr, palette::belly, 0xE2D9A8, h * 0.45, h * 0.95, 2.5);
    // Cap.
    cairo_new_path(cr);
    cairo_move_to(cr, 2.5, h * 0.58);
    // The curve does not reach its control points: they lie at 0.05 h, but the top of the cap
    // comes to about 0.18 h, or 11 px in a 60 px picture. The second curve bows the underside down
    // to 0.64 h.
    cairo_curve_to(cr, 2.5, h * 0.05, w - 2.5, h * 0.05, w - 2.5, h * 0.58);
    cairo_curve_to(cr, w * 0.7, h * 0.66, w * 0.3, h * 0.66, 2.5, h * 0.58);
    cairo_close_path(cr);
    fillShaded(cr, c, cx, h * 0.38, w * 0.5, 2.5);
    // Spots.
    const double spots[][3] = {{-15, 25, 4.5}, {2, 18, 5.5}, {16, 26, 4.5}, {-3, 31, 3}};
    // The x offsets count from the centre, but the y values are plain pixels from the top edge,
    // chosen for the 60 px picture; they do not follow h as the cap does.
    for (const auto& s : spots) {
        ellipse(cr, cx + s[0], s[1], s[2], s[2] * 0.85);
        fillOutlined(cr, palette::white, 0);
    }
    // A sleepy little face on the stem.
    for (int k : {-1, 1}) {
        circle(cr, cx + k * 4.5, h * 0.74, 1.8);
        setColor(cr, palette::outline);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y pointing down, angles from 0 to pi run through the lower half of the circle, so this
    // is a smile. It takes its colour from the eyes, which were filled last.
    cairo_arc(cr, cx, h * 0.77, 3, 0.4, kPi - 0.4);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    gloss(cr, cx - 10, h * 0.22, 9, 4, 0.55);
}

// ---------------------------------------------------------------- small parts

void pin(cairo_t* cr, double w, double h, unsigned c) {
    circle(cr, w / 2, h / 2, w / 2 - 1.2);
    fillShaded(cr, c, w / 2, h / 2, w / 2, 1.6);
    circle(cr, w / 2, h / 2, w * 0.16);
    fillOutlined(cr, darker(c, 0.45), 0);
}

void ropeLink(cairo_t* cr, double w, double h) {
    // The strip begins 2 px above the picture and ends 2 px below it, so most of the corner
    // rounding falls outside and neighbouring links meet at nearly full width. It is filled
    // without an outline, since one would run across every joint.
    roundedRect(cr, 3, -2, w - 6, h + 4, 4);
    fillVertical(cr, 0xE3C38C, 0xC9A46A, 0, h, 0);
    cairo_save(cr);
    cairo_rectangle(cr, 3, 0, w - 6, h);
    cairo_clip(cr);
    setColor(cr, 0xA07A42);
    cairo_set_line_width(cr, 2.2);
    // The strands start at -16 and go down in steps of 8 to 24. Those above the top edge are
    // needed because each falls by 9 px on its way across and would otherwise leave the upper
    // right corner bare.
    for (int i = -2; i < 4; ++i) {
        cairo_move_to(cr, 0, i * 8);
        cairo_line_to(cr, w, i * 8 + 9);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Side outlines only: links join end to end.
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 3, 0);
    cairo_line_to(cr, 3, h);
    cairo_move_to(cr, w - 3, 0);
    cairo_line_to(cr, w - 3, h);
    cairo_stroke(cr);
}

void chainLink(cairo_t* cr, double w, double h) {
    roundedRect(cr, 2, 1.5, w - 4, h - 3, (w - 4) / 2);
    roundedRect(cr, 6, 7, w - 12, h - 14, (w - 12) / 2);
    // The two rounded rectangles form one path, and the even-odd rule turns the inner one into a
    // hole through which the next link can show. For 16 x 28 the metal is 4 px wide at the sides
    // and 5.5 px at the ends. The rule is context state, so it is set back to winding after the
    // fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillVertical(cr, 0xD5DBE0, 0x8B96A0, 0, h, 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Push-block faces: features only, so they sit on the orange push block and
// on the blue sliding wall alike.
void pusherFace(cairo_t* cr, double w, double h, int mood) {
    const double cx = w / 2;
    const double ey = h * 0.42;
    // k mirrors the features: -1 gives the left eye and cheek, 1 the right. Positions follow the
    // picture size while the sizes of the features are fixed pixels, suited to 48 x 40.
    for (int k : {-1, 1}) {
        const double ex = cx + k * w * 0.22;
        if (mood == 0) {
            ellipse(cr, ex, ey, 6.5, 7.5);
            fillOutlined(cr, palette::white, 2);
            circle(cr, ex + k * 1.2, ey + 1.5, 3.4);
            fillOutlined(cr, palette::outline, 0);
            // The glint is shifted left in both eyes instead of being mirrored with k, so the
            // light comes from one side.
            circle(cr, ex + k * 1.2 - 1, ey, 1.2);
            fillOutlined(cr, palette::white, 0);
        } else if (mood == 1) {  // squeezed shut: > <
            cairo_move_to(cr, ex - k * 5, ey - 5);
            cairo_line_to(cr, ex + k * 4, ey);
            cairo_line_to(cr, ex - k * 5, ey + 5);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 2.8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {  // beaming: ^ ^
            cairo_move_to(cr, ex - 5.5, ey + 2);
            cairo_curve_to(cr, ex - 3, ey - 5, ex + 3, ey - 5, ex + 5.5, ey + 2);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 2.8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        ellipse(cr, cx + k * w * 0.36, h * 0.66, 4, 2.5);
        setColor(cr, palette::pink, 0.8);
        cairo_fill(cr);
    }
    const double my = h * 0.72;
    if (mood == 0) {
        cairo_move_to(cr, cx - 6, my);
        // Control points below the end points make the mouth a smile; the curve sinks 3 px, three
        // quarters of their 4.
        cairo_curve_to(cr, cx - 3, my + 4, cx + 3, my + 4, cx + 6, my);
        setColor(cr, palette::outline);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    } else if (mood == 1) {
        ellipse(cr, cx, my + 1, 4.5, 3.5);
        fillOutlined(cr, 0x8A2A2A, 2);
    } else {
        cairo_move_to(cr, cx - 8, my - 2);
        cairo_curve_to(cr, cx - 5, my + 8, cx + 5, my + 8, cx + 8, my - 2);
        cairo_close_path(cr);
        fillOutlined(cr, 0xD9534F, 2);
    }
}

// The fan at the foot of a wind area, drawn upright (the air goes up).
void fan(cairo_t* cr, double w, double h) {
    roundedRect(cr, 2, h * 0.3, w - 4, h * 0.7 - 2, 5);
    fillVertical(cr, 0xB6C3CF, 0x7F8E9C, h * 0.3, h, 2.2);
    // Grille on top.
    roundedRect(cr, 5, 2, w - 10, h * 0.42, 4);
    // The grille is painted after the body and overlaps its top edge: the body starts at 9.6 px in
    // a 32 px picture, while the grille reaches down to about 15.4.
    fillVertical(cr, 0x5E6B78, 0x46515C, 2, h * 0.44, 2.2);
    setColor(cr, 0xD6E2EC);
    cairo_set_line_width(cr, 1.6);
    // Counting from 1 to 7 of 8 equal steps leaves out the two positions on the grille's own
    // frame.
    for (int i = 1; i < 8; ++i) {
        const double x = 5 + i * (w - 10) / 8;
        cairo_move_to(cr, x, 4.5);
        cairo_line_to(cr, x, h * 0.42);
    }
    cairo_stroke(cr);
    // Air arrows on the body.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.25 + i * 0.25);
        cairo_move_to(cr, x, h * 0.55);
        cairo_line_to(cr, x + 4.5, h * 0.78);
        cairo_line_to(cr, x - 4.5, h * 0.78);
        cairo_close_path(cr);
    }
    fillOutlined(cr, palette::white, 1.2);
}

// The shoot's head: a horsetail bud of stacked scales.
void budPath(cairo_t* cr, double w, double h) {
    // The outline goes down the right side and comes back up the left with mirrored points, so a
    // change to one side needs the same change on the other. It ends in a flat neck 18 px wide.
    // The path is only built here; shootHead uses it once to fill and once to clip.
    const double cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 2);
    cairo_curve_to(cr, cx + 8, 6, w - 2, h * 0.25, w - 2, h * 0.5);
    cairo_curve_to(cr, w - 2, h * 0.75, cx + 10, h * 0.85, cx + 9, h - 2);
    cairo_line_to(cr, cx - 9, h - 2);
    cairo_curve_to(cr, cx - 10, h * 0.85, 2, h * 0.75, 2, h * 0.5);
    cairo_curve_to(cr, 2, h * 0.25, cx - 8, 6, cx, 2);
    cairo_close_path(cr);
}

void shootHead(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    budPath(cr, w, h);
    fillShaded(cr, 0xB98A55, cx, h * 0.4, w * 0.6, 2.5);
    cairo_save(cr);
    budPath(cr, w, h);
    cairo_clip(cr);
    setColor(cr, 0x7A5530);
    cairo_set_line_width(cr, 1.4);
    // Seven rows lie 8 px apart from y = 10 to 58. Scales are 10 px wide and odd rows are shifted
    // by half a scale, so they interlock like bricks. Starting at i = -1 and ending at 3 spans -10
    // to 40 in even rows and -5 to 45 in odd ones, more than the 34 px width; the clip trims both
    // sides.
    for (int row = 0; row < 7; ++row) {
        const double y = 10 + row * 8;
        for (int i = -1; i < 4; ++i) {
            const double x = i * 10 + (row % 2) * 5;
            // Without a fresh path cairo_arc would join each scale to the one before it with a
            // straight line.
            cairo_new_path(cr);
            cairo_arc(cr, x + 5, y, 5, 0, kPi);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Collar where the head meets the stalk.
    roundedRect(cr, cx - 10, h - 8, 20, 7, 3);
    // The collar is 20 px wide against the 18 px neck, so it covers the flat cut at the bottom.
    fillOutlined(cr, 0x6E8E3A, 1.8);
    gloss(cr, cx - 6, h * 0.32, 4, 10, 0.35);
}

void shootNode(cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 1);
    fillShaded(cr, 0x8DBB4C, w / 2, h / 2, w / 2, 1.8);
    cairo_move_to(cr, 2.5, h / 2);
    cairo_line_to(cr, w - 2.5, h / 2);
    setColor(cr, 0x4F7A2A);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void springBall(cairo_t* cr, double w, double h, unsigned c) {
    circle(cr, w / 2, h / 2, w / 2 - 1);
    fillShaded(cr, c, w / 2, h / 2, w / 2, 1.8);
    circle(cr, w / 2, h / 2, w * 0.2);
    setColor(cr, palette::white, 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// The duster's nozzle, over its red block: shut, or open and puffing.
void dusterNozzle(cairo_t* cr, double w, double h, bool on) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 8);
    fillVertical(cr, 0xD9D2C6, 0xA59C8D, 0, h, 2.2);
    // Both states use this same slot, so switching between the two pictures changes its filling
    // but not the nozzle's shape.
    roundedRect(cr, 9, h / 2 - 4, w - 18, 8, 4);
    if (on) {
        fillVertical(cr, palette::yellow, palette::orange, h / 2 - 4, h / 2 + 4, 1.8);
        // The puffs stand at x = 14, 24 and 34, which is centred for the 48 px wide picture; they
        // do not move with w.
        for (int i = 0; i < 3; ++i) {
            circle(cr, 14 + i * 10, h / 2 - 1, 2);
            setColor(cr, palette::white, 0.9);
            cairo_fill(cr);
        }
    } else {
        fillOutlined(cr, 0x3E3530, 1.8);
    }
}

// The lotus platform a landed frog leaves behind (150 px, the lotus body).
void lotus(cairo_t* cr, double w, double h) {
    ellipse(cr, w / 2, h / 2 + 2, w / 2 - 2, h / 2 - 3);
    fillVertical(cr, 0x9CD45A, 0x4E8E2C, 2, h - 2, 2.5);
    ellipse(cr, w / 2, h / 2, w / 2 - 12, h / 2 - 7);
    setColor(cr, lighter(0x9CD45A, 0.35), 0.6);
    cairo_fill(cr);
    // Veins towards the rim.
    setColor(cr, 0x4E8E2C, 0.6);
    cairo_set_line_width(cr, 1.4);
    // Seven veins fan out: they start 8 px apart on the middle line and end 20 px apart. The
    // middle one has no sideways run, so it goes further down, to h - 4, while the others stay
    // nearly flat and end 6 px below the middle.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, w / 2 + i * 8, h / 2);
        cairo_line_to(cr, w / 2 + i * 20, i == 0 ? h - 4 : h / 2 + 6);
    }
    cairo_stroke(cr);
    // A pink bud at the rim.
    for (int k : {-1, 0, 1}) {
        // The middle petal stands 2 px higher and is lighter. Drawing from left to right lets each
        // petal overlap the one before it.
        ellipse(cr, w - 20 + k * 5, h / 2 - 1 - (k == 0 ? 2 : 0), 4.5, 6.5);
        fillOutlined(cr, k == 0 ? lighter(palette::pink, 0.2) : palette::pink, 1.5);
    }
}

void croakBubble(cairo_t* cr, double w, double h, bool on) {
    const unsigned c = on ? palette::yellow : palette::white;
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, w - 4, h - 12, 12);
    cairo_move_to(cr, w / 2 - 7, h - 11);
    cairo_line_to(cr, w / 2, h - 2);
    cairo_line_to(cr, w / 2 + 7, h - 11);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_save(cr);
    setColor(cr, palette::outline);
    // The outline is stroked before the fill, which then covers the inner half of the line, so
    // about 2.5 of the 5 px stay visible around the bubble. The path has to survive the stroke for
    // that, hence the preserving call, and the save keeps width and join from leaking into the
    // text.
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
    fillOutlined(cr, c, 0);
    text(cr, "Croak!", 7, 6, w - 14, h - 20, 22, on ? palette::red : palette::frogDark, 0);
}

// ---------------------------------------------------------------- hazards

// The bomb: its body is the 64 px circle hanging from the picture's top
// middle; the fuse sits on the ball.
void bomb(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    // The ball is set 3 px low and made smaller to leave room for cap and spark: in a 64 px
    // picture it is centred at y = 35 with radius 27 and spans 8 to 62. The cap covers 4 to 14 and
    // so hides the top of the ball.
    circle(cr, cx, cy + 3, w / 2 - 5);
    fillShaded(cr, 0x3D4652, cx, cy + 3, w / 2 - 5, 3);
    roundedRect(cr, cx - 8, 4, 16, 10, 3);
    fillShaded(cr, 0x8C96A2, cx, 8, 8, 2.2);
    cairo_move_to(cr, cx, 5);
    cairo_curve_to(cr, cx + 2, 2.2, cx + 7, 2.4, cx + 9.5, 4.4);
    setColor(cr, 0xB98A55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The spark is drawn after the fuse and centred next to its tip, so it covers the cut end.
    star(cr, cx + 10.5, 5.6, 4.4, 1.8, 6, 0.2);
    fillOutlined(cr, palette::yellow, 1.2, palette::orange);
    // A grumpy face, so players know to keep away.
    for (int k : {-1, 1}) {
        // The brows fall 4 px from the outside towards the middle, which makes the face look
        // angry.
        cairo_move_to(cr, cx + k * 14, cy - 2);
        cairo_line_to(cr, cx + k * 5, cy + 2);
        setColor(cr, palette::white);
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        circle(cr, cx + k * 9, cy + 7, 3.2);
        setColor(cr, palette::white);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // These angles run through the upper half of the circle, so the mouth is a frown; the smiles
    // elsewhere use the range from 0 to pi.
    cairo_arc(cr, cx, cy + 22, 7, kPi + 0.5, 2 * kPi - 0.5);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    gloss(cr, cx - 12, cy - 8, 8, 5, 0.5);
}

void blast(cairo_t* cr, double w, double h, int stage) {
    const double cx = w / 2;
    const double cy = h / 2;
    // The seed depends on the stage alone (32, 33 or 34), so a picture's puffs do not change with
    // what was painted before it. The numbers are drawn in sequence: adding, removing or
    // reordering a call to rng.range below shifts the values after it and with them the look of
    // the picture.
    Rng rng(static_cast<std::uint32_t>(31 + stage));
    if (stage == 1) {  // the flash
        // The flash is two stars and uses no random numbers. Its points reach 92 px of the 96 px
        // from the centre to the edge.
        star(cr, cx, cy, 92, 42, 12);
        fillShaded(cr, palette::yellow, cx, cy, 80, 4, palette::orange);
        star(cr, cx, cy, 58, 30, 10, 0.3);
        fillOutlined(cr, palette::white, 0);
        return;
    }
    // Billowing puffs: fire for the second picture, smoke for the third.
    const int puffs = stage == 2 ? 14 : 12;
    // The smoke ring spreads wider, its puffs kept within the picture.
    const double ring = stage == 2 ? 56 : 68;
    for (int i = 0; i < puffs; ++i) {
        // Puffs are spread evenly and then nudged by up to 0.15 radians. At their largest they
        // reach 56 + 26 = 82 px from the centre for the fire and 68 + 23 = 91 px for the smoke, so
        // both stay inside the 96 px half width even with their outlines.
        const double a = i * 2 * kPi / puffs + rng.range(-0.15, 0.15);
        const double r = stage == 2 ? rng.range(18, 26) : rng.range(17, 23);
        const double x = cx + std::cos(a) * ring;
        const double y = cy + std::sin(a) * ring;
        circle(cr, x, y, r);
        // The fire has an even number of puffs, so red and orange still alternate where the ring
        // closes.
        if (stage == 2)
            fillShaded(cr, i % 2 ? palette::orange : palette::red, x, y, r, 3);
        else
            fillShaded(cr, 0xB9B4AC, x, y, r, 2.5, 0x7D776E);
    }
    if (stage == 2) {
        // The core has to be painted after the ring. Each puff reaches inwards to 38 px or less
        // from the centre, so a disc of radius 50 closes the middle without a gap.
        circle(cr, cx, cy, 50);
        fillShaded(cr, palette::yellow, cx, cy, 50, 3, palette::orange);
        star(cr, cx, cy, 34, 16, 8);
        fillOutlined(cr, palette::white, 0);
    } else {
        for (int i = 0; i < 6; ++i) {
            const double a = rng.range(0, 2 * kPi);
            // Angle and distance go into variables first because C++ leaves the order in which
            // function arguments are evaluated open. With a single draw left inside the call
            // below, the sequence of random numbers is fixed.
            const double d = rng.range(20, 40);
            circle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rng.range(8, 14));
            setColor(cr, 0xDCD8D0, 0.8);
            cairo_fill(cr);
        }
    }
}

AtlasSpec gimmick1() {
    AtlasSpec a{"gimmick1", {}};
    // The painters are stored and run later, so each captures its number by value; a reference to
    // the loop variable would dangle by then. The numbers double as the index into the look
    // tables, so these loop bounds must match them: 7 balls, 22 bars, 6 mushrooms.
    for (int k = 1; k <= 7; ++k)
        a.pictures.push_back({"ball" + std::to_string(k), 64, 64, [k](cairo_t* cr, int w, int h) { ball(cr, w, h, k); }});
    for (int k = 1; k <= 22; ++k)
        a.pictures.push_back(
            {"box" + std::to_string(k), 64, 64, [k](cairo_t* cr, int w, int h) { bar(cr, w, h, k); }, false, true});
    for (int k = 1; k <= 6; ++k)
        a.pictures.push_back(
            {"kinoko" + std::to_string(k), 60, 60, [k](cairo_t* cr, int w, int h) { mushroom(cr, w, h, k); }});
    a.pictures.push_back({"pin2", 16, 16, [](cairo_t* cr, int w, int h) { pin(cr, w, h, 0xC9D1D8); }});
    a.pictures.push_back({"pin3", 16, 16, [](cairo_t* cr, int w, int h) { pin(cr, w, h, palette::yellow); }});
    a.pictures.push_back({"pin4", 16, 16, [](cairo_t* cr, int w, int h) { pin(cr, w, h, palette::orange); }});
    a.pictures.push_back({"Rope", 16, 20, [](cairo_t* cr, int w, int h) { ropeLink(cr, w, h); }, false, true});
    a.pictures.push_back({"chain1", 16, 28, [](cairo_t* cr, int w, int h) { chainLink(cr, w, h); }});
    a.pictures.push_back({"RingHoleBar", 12, 128, [](cairo_t* cr, int w, int h) {
                              roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 4);
                              fillVertical(cr, 0x6F9AB3, 0x3E657B, 0, h, 2.2);
                              cairo_rectangle(cr, 3.5, 4, 2.5, h - 8);
                              setColor(cr, palette::white, 0.35);
                              cairo_fill(cr);
                          }, false, true});
    return a;
}

AtlasSpec gimmick2() {
    AtlasSpec a{"gimmick2", {}};
    // The index in this array is the mood passed to pusherFace: 0 for the open eyes, 1 for the
    // squeezed ones, 2 for the beaming face. Reordering the names would swap the faces.
    const char* faces[3] = {"Pusher_normal", "Pusher_down", "Pusher_happy"};
    for (int m = 0; m < 3; ++m)
        a.pictures.push_back({faces[m], 48, 40, [m](cairo_t* cr, int w, int h) { pusherFace(cr, w, h, m); }});
    a.pictures.push_back({"wind_on", 64, 32, [](cairo_t* cr, int w, int h) { fan(cr, w, h); }});
    a.pictures.push_back({"wind_effect", 6, 40, [](cairo_t* cr, int w, int h) {
                              // A white core in a blue-grey rim, fading at both ends: the
                              // rim shows on the light skies, the core on the dark ones.
                              auto fade = [h](double r, double g, double b, double peak) {
                                  // Builds a vertical gradient that is clear at both ends and
                                  // strongest in the middle. The caller owns the returned pattern
                                  // and has to destroy it, as is done below for both rim and core.
                                  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
                                  cairo_pattern_add_color_stop_rgba(p, 0, r, g, b, 0);
                                  cairo_pattern_add_color_stop_rgba(p, 0.5, r, g, b, peak);
                                  cairo_pattern_add_color_stop_rgba(p, 1, r, g, b, 0);
                                  return p;
                              };
                              // w is an int here, so the division uses 2.0 to keep fractions. A
                              // radius of half the width turns the strip into a capsule.
                              roundedRect(cr, 0, 0, w, h, w / 2.0);
                              cairo_pattern_t* rim = fade(0x3E / 255.0, 0x74 / 255.0, 0x9A / 255.0, 1);
                              cairo_set_source(cr, rim);
                              cairo_fill(cr);
                              cairo_pattern_destroy(rim);
                              // The core takes the middle 40 percent: in the 6 px wide picture it
                              // runs from 1.8 to 4.2, which leaves 1.8 px of rim on either side.
                              roundedRect(cr, w * 0.3, 2, w * 0.4, h - 4, w * 0.2);
                              cairo_pattern_t* core = fade(1, 1, 1, 1);
                              cairo_set_source(cr, core);
                              cairo_fill(cr);
                              cairo_pattern_destroy(core);
                          }});
    a.pictures.push_back({"Tsukushi1", 34, 66, [](cairo_t* cr, int w, int h) { shootHead(cr, w, h); }});
    a.pictures.push_back({"Tsukusibody", 16, 16, [](cairo_t* cr, int w, int h) { shootNode(cr, w, h); }});
    a.pictures.push_back({"springbar1", 16, 16, [](cairo_t* cr, int w, int h) { springBall(cr, w, h, palette::yellow); }});
    a.pictures.push_back({"springbar2", 16, 16, [](cairo_t* cr, int w, int h) { springBall(cr, w, h, palette::blue); }});
    a.pictures.push_back({"duster_off", 48, 24, [](cairo_t* cr, int w, int h) { dusterNozzle(cr, w, h, false); }});
    a.pictures.push_back({"duster_on", 48, 24, [](cairo_t* cr, int w, int h) { dusterNozzle(cr, w, h, true); }});
    a.pictures.push_back({"lotus_stone", 150, 24, [](cairo_t* cr, int w, int h) { lotus(cr, w, h); }});
    a.pictures.push_back({"Croak", 64, 40, [](cairo_t* cr, int w, int h) { croakBubble(cr, w, h, false); }});
    a.pictures.push_back({"Croak_on", 64, 40, [](cairo_t* cr, int w, int h) { croakBubble(cr, w, h, true); }});
    return a;
}

AtlasSpec shield() {
    AtlasSpec a{"shield", {}};
    a.pictures.push_back({"bomb1", 64, 64, [](cairo_t* cr, int w, int h) { bomb(cr, w, h); }});
    // The number in the name is the stage handed to blast, so the three pictures run in order as
    // flash, fire and smoke.
    for (int s = 1; s <= 3; ++s)
        a.pictures.push_back(
            {"bomb_effect" + std::to_string(s), 192, 192, [s](cairo_t* cr, int w, int h) { blast(cr, w, h, s); }});
    a.pictures.push_back({"bomb_seed", 8, 8, [](cairo_t* cr, int w, int h) {
                              circle(cr, w / 2.0, h / 2.0, 3.2);
                              fillShaded(cr, palette::red, w / 2.0, h / 2.0, 3.2, 1.2);
                          }});
    a.pictures.push_back({"Attacker_sleep", 20, 20, [](cairo_t* cr, int w, int h) {
                              const double c = w / 2.0;
                              star(cr, c, c, 9.6, 7, 10);
                              fillShaded(cr, palette::purple, c, c, 9, 1.5);
                              for (int k : {-1, 1}) {
                                  // Each closed eye is a 4 px wide lid that sags in the middle.
                                  // Both are gathered in one path and drawn by the single stroke
                                  // after the loop.
                                  cairo_move_to(cr, c + k * 4.5 - 2, c);
                                  cairo_curve_to(cr, c + k * 4.5 - 1, c + 1.5, c + k * 4.5 + 1, c + 1.5,
                                                 c + k * 4.5 + 2, c);
                              }
                              setColor(cr, palette::white);
                              cairo_set_line_width(cr, 1.2);
                              cairo_stroke(cr);
                          }});
    return a;
}

// This object is built during static initialisation and is given a function that makes the
// atlases, not the atlases themselves. A new atlas for this family has to be added to the list
// here.
const Family family("gimmicks", [] { return std::vector<AtlasSpec>{gimmick1(), gimmick2(), shield()}; });

}  // namespace
