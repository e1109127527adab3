/*
 * Paints small effect pictures with cairo, one function per effect, each taking a context and a
 * variant number that selects colours through pick and shapes through switches. A picture is built
 * in layers: glows and outlines that belong underneath, then fills, then details under a clip,
 * then the final outline and highlights. Paths are often built inside a rotated save/restore pair
 * and painted after it, which works because cairo keeps the path across a restore. No function
 * keeps state between calls; those that scatter things at random create their own Rng with a seed
 * that is constant or computed from the variant.
 */
#include "EffectPictures.h"

#include "Art.h"
#include "EffectShapes.h"
#include "FrogBody.h"
#include "Rng.h"
#include "Style.h"

#include <cmath>
#include <functional>
#include <vector>

namespace art::effect {

namespace {

using namespace shapes;
using style::kPi;

constexpr double kC = kDesign / 2;  // the centre of the design square
constexpr double kLine = 2.4;        // outline width in design units
constexpr unsigned kInk = palette::outline;

// The variant's entry of a list (variants count from 1).
template <class T, std::size_t N>
const T& pick(const T (&list)[N], int variant) {
    // The conversion to size_t comes before the modulo, so the index is below N whatever the
    // variant: with eight entries, variant 8 gives 7 and variant 9 wraps round to 0. Only the
    // lists wrap like this; the switches and the tests on single variants in the drawings compare
    // the number as it was passed in.
    return list[static_cast<std::size_t>(variant - 1) % N];
}

// Outlines the shapes that `path` adds, then fills them with `paint` as one,
// so overlapping shapes share a single outer outline. The shapes must all
// wind the same way (arcs and ellipses do).
void joined(cairo_t* cr, const std::function<void(cairo_t*)>& path, double lineWidth, unsigned line,
            cairo_pattern_t* paint) {
    // Starts with an empty path, so nothing left from earlier drawing is outlined along with the
    // shapes.
    cairo_new_path(cr);
    path(cr);
    // A stroke lies half on each side of its path, so it is drawn twice as wide as wanted. The
    // fill then covers the inner half together with the lines where shapes overlap: a lineWidth of
    // 2.2 is stroked 4.4 wide and leaves 2.2 showing outside. This needs an opaque paint.
    stroke(cr, line, lineWidth * 2);
    path(cr);
    cairo_set_source(cr, paint);
    cairo_fill(cr);
    // Gives up the caller's reference, so callers hand over a fresh pattern and must not use or
    // destroy it afterwards. The context keeps its own reference while the pattern is its source.
    cairo_pattern_destroy(paint);
}

// Splits a colour packed as 0xRRGGBB into the 0 to 1 channels cairo expects: 0xF3F6F9 becomes 243,
// 246 and 249, each divided by 255.
void addStop(cairo_pattern_t* p, double at, unsigned rgb, double alpha = 1) {
    cairo_pattern_add_color_stop_rgba(p, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                      (rgb & 0xFF) / 255.0, alpha);
}

// Turns the drawing by `angle` about the centre of the design square.
void turned(cairo_t* cr, double angle, const std::function<void()>& draw) {
    cairo_save(cr);
    // Points pass through these calls in reverse order: the centre is moved to the origin, the
    // point is rotated, then all is moved back. The save and restore also undo whatever colour,
    // line width or clip `draw` sets.
    cairo_translate(cr, kC, kC);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -kC, -kC);
    draw();
    cairo_restore(cr);
}

// A four-pointed twinkle with curved sides.
void sparklePath(cairo_t* cr, double cx, double cy, double r, double waist) {
    // The smaller the waist, the closer the curves' control points come to the centre and the
    // thinner the points get. With r = 10 and waist = 0.22, w is 2.2, so the first side runs from
    // 10 above the centre to 10 right of it, pulled in by controls at (0.66, -2.2) and (2.2,
    // -0.66).
    const double w = r * waist;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + r);
    cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - r);
    cairo_close_path(cr);
}

// Fills and outlines one small twinkle. The fill preserves the path so that the stroke can follow
// the same edge, and the line width grows with r, which keeps small and large sparkles alike in
// weight.
void sparkle(cairo_t* cr, double cx, double cy, double r, unsigned colour) {
    sparklePath(cr, cx, cy, r, 0.22);
    style::setColor(cr, colour);
    cairo_fill_preserve(cr);
    stroke(cr, style::darker(colour, 0.3), r * 0.12);
}

}  // namespace

// A soft round cloud of smoke.
void smoke(cairo_t* cr, int) {
    // joined calls this twice, once for the outline and once for the fill, so it only adds shapes
    // to the path and paints nothing itself.
    auto puffs = [](cairo_t* c) {
        style::circle(c, 32, 36, 14.5);
        style::circle(c, 19.5, 37.5, 10.5);
        style::circle(c, 44.5, 37.5, 10.5);
        style::circle(c, 25, 24.5, 10.5);
        style::circle(c, 39.5, 25.5, 9.8);
    };
    // The inner circle sits up and to the left of the outer one, which puts the brightest part
    // there and the grey towards the lower right. joined destroys the pattern, so there is no
    // destroy call here.
    cairo_pattern_t* p = cairo_pattern_create_radial(26, 20, 2, 32, 33, 30);
    addStop(p, 0, palette::white);
    addStop(p, 0.55, 0xF3F6F9);
    addStop(p, 1, 0xC5D0DA);
    joined(cr, puffs, 2.2, 0xA3B1BE, p);
    style::gloss(cr, 25, 21, 5, 3, 0.9);
    style::gloss(cr, 40, 23, 3.5, 2, 0.7);
}

// Eight flowers, each its own colour and petal shape.
void flower(cairo_t* cr, int variant) {
    // `reach` is how far a petal's middle lies from the flower's centre and `length` how far the
    // petal extends from there along its ray, so the tip is at reach + length: 15.5 + 10.5 = 26
    // for the second entry. `notched` selects the hand-drawn petal with a dent in its tip instead
    // of an ellipse.
    struct Kind {
        int petals;
        double length, width, reach;
        unsigned colour, centre;
        bool notched;
        double centreR;
    };
    static constexpr Kind kinds[] = {
        {5, 11, 9.5, 11, 0xF59AC0, palette::yellow, false, 7},  // pink
        {12, 10.5, 4.2, 15.5, palette::white, 0xF7C23E, false, 8},  // daisy
        {6, 10, 8.5, 12, palette::red, 0xFFE28A, false, 6.5},
        {5, 10, 9.5, 11, 0x6BB3F0, palette::white, false, 6},
        {8, 10, 6.4, 13, 0xB38AE8, palette::yellow, false, 6.5},
        {5, 11.5, 10, 11, palette::orange, palette::red, true, 6},
        {5, 11.5, 10, 11, 0xFFC4D8, 0xF07AA8, true, 5.5},  // blossom
        {16, 9.5, 3.8, 17.5, palette::yellow, 0x8A5A2E, false, 10},  // sunflower
    };
    const Kind& k = pick(kinds, variant);
    for (int i = 0; i < k.petals; ++i) {
        // The first petal points straight up, since y grows downwards, and the others follow at
        // equal angles. Each one is painted before the next is built, so later petals overlap
        // earlier ones.
        const double a = -kPi / 2 + i * 2 * kPi / k.petals;
        cairo_save(cr);
        cairo_translate(cr, kC, kC);
        cairo_rotate(cr, a);
        if (k.notched) {
            // The petal starts 4 units inside `reach` and ends at `l`, with the dent 2.8 short of
            // the tip. For the sixth entry that is 7, 22.5 and 19.7 units from the centre.
            const double s = k.reach - 4, l = k.reach + k.length, w = k.width;
            cairo_move_to(cr, s, 0);
            cairo_curve_to(cr, s + 3, -w, l - 3, -w * 1.05, l, -w * 0.4);
            cairo_line_to(cr, l - 2.8, 0);
            cairo_line_to(cr, l, w * 0.4);
            cairo_curve_to(cr, l - 3, w * 1.05, s + 3, w, s, 0);
            cairo_close_path(cr);
        } else {
            style::ellipse(cr, k.reach, 0, k.length, k.width);
        }
        // The rotation ends before the petal is filled. The path keeps its place, while the
        // shading is given in upright coordinates around the flower's centre, the same for all
        // petals.
        cairo_restore(cr);
        style::fillShaded(cr, k.colour, kC, kC, k.reach + k.length, kLine - 0.4);
    }
    // Painted after the petals, so the disc covers their inner ends.
    style::circle(cr, kC, kC, k.centreR);
    style::fillShaded(cr, k.centre, kC, kC, k.centreR, kLine - 0.4);
    // These dots belong to the last entry of `kinds` but are tied to it only by number, so
    // reordering that list means changing this test too. They sit 5.2 from the middle, inside the
    // disc of radius 10.
    if (variant == 8) {
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * kPi / 7;
            style::circle(cr, kC + 5.2 * std::cos(a), kC + 5.2 * std::sin(a), 0.9);
        }
        fill(cr, 0x5A3A22);
    }
    // Offset and size are fractions of centreR, so the highlight fits small and large discs alike.
    style::gloss(cr, kC - k.centreR * 0.3, kC - k.centreR * 0.35, k.centreR * 0.4, k.centreR * 0.28, 0.8);
}

// Eight hearts of different colours, some decorated.
void heart(cairo_t* cr, int variant) {
    static constexpr unsigned colours[] = {palette::red, palette::pink, 0xE0489A, 0xFF7F6B,
                                           0xB07AE0,     0xFFC7DA,     palette::red, 0xFF6F9A};
    const unsigned c = pick(colours, variant);
    // The same heart is needed as fill, as clip and as final outline. Keeping it in one place
    // makes the three edges coincide.
    auto outline = [](cairo_t* p) { style::heart(p, kC, kC + 1.5, 56); };
    outline(cr);
    // Filled with line width 0 because the ink line is stroked near the end, over the decorations.
    style::fillShaded(cr, c, kC, kC, 28, 0);
    switch (variant) {
        case 6:
            style::heart(cr, kC, kC + 3, 24);
            style::fillShaded(cr, palette::red, kC, kC + 2, 12, kLine - 0.6);
            break;
        case 7:
            // The clip cuts the dots off at the heart's edge. Rows and columns are 10 apart and
            // odd rows shift by 5, so row 0 starts at (8, 12) and row 1 at (13, 22). The clip must
            // be dropped by the restore before anything else is drawn.
            cairo_save(cr);
            style::heart(cr, kC, kC + 1.5, 56);
            cairo_clip(cr);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 6; ++col)
                    style::circle(cr, 8 + col * 10 + (row % 2) * 5, 12 + row * 10, 2.3);
            fill(cr, palette::white, 0.9);
            cairo_restore(cr);
            break;
        default: break;
    }
    // The highlights are clipped to the heart as well. The restore has to come before the outline
    // stroke, or the clip would cut away the outer half of the line.
    cairo_save(cr);
    outline(cr);
    cairo_clip(cr);
    shapes::ellipseAt(cr, 19, 19.5, 5, 2.6, -0.7);
    fill(cr, palette::white, 0.8);
    style::circle(cr, 13.5, 26, 1.5);
    fill(cr, palette::white, 0.8);
    cairo_restore(cr);
    outline(cr);
    stroke(cr, kInk, kLine);
    // Comes after the outline, so this sparkle lies on top of the ink line.
    if (variant == 8) sparkle(cr, 45, 17, 8, palette::white);
}

// Eight five-pointed stars; the clear point throws the yellow ones too.
void star(cairo_t* cr, int variant) {
    static constexpr unsigned colours[] = {palette::yellow, palette::orange, palette::pink, 0x6BB3F0,
                                           0x8FD14F,        0xB38AE8,        palette::red,  0xFFF3A8};
    const unsigned c = pick(colours, variant);
    style::star(cr, kC, kC + 2.5, 29, 13.5, 5);
    style::fillShaded(cr, c, kC, kC, 26, kLine);
    // A glint along the upper left edge.
    cairo_move_to(cr, 21, 21.5);
    // The two lines form an open bend, from the left arm in to the inner corner and up towards the
    // top point.
    cairo_line_to(cr, 27, 21.5);
    cairo_line_to(cr, 29.5, 14);
    stroke(cr, palette::white, 2.2, 0.8);
}

// Four thick spirals, two of them with a second arm.
void spiral(cairo_t* cr, int variant) {
    // `second` is read only when twoArms is set, so the 0 in the single-arm entries is never used
    // as a colour.
    struct Kind {
        unsigned first, second;
        bool twoArms;
    };
    static constexpr Kind kinds[] = {{palette::pink, 0, false},
                                     {0x6BB3F0, 0, false},
                                     {palette::yellow, palette::orange, true},
                                     {0xB38AE8, palette::pink, true}};
    const Kind& k = pick(kinds, variant);
    // Returns a path builder for one arm. It captures phase and turns by value, because the
    // builder outlives this call and references to the parameters would dangle.
    auto arm = [](double phase, double turns) {
        return [phase, turns](cairo_t* c) {
            const int steps = 140;
            for (int i = 0; i <= steps; ++i) {
                // Angle and radius both grow evenly with t, so the windings are equally spaced.
                // The radius runs from 1.5 to 25; with 2.6 turns the midpoint i = 70 lies 1.3
                // turns round at radius 13.25, and neighbouring windings are 23.5 / 2.6, about 9
                // units, apart, which leaves room for the 5.5 wide rope.
                const double t = i / double(steps);
                const double a = phase + t * turns * 2 * kPi;
                const double r = 1.5 + t * 23.5;
                if (i == 0)
                    cairo_move_to(c, kC + r * std::cos(a), kC + r * std::sin(a));
                else
                    cairo_line_to(c, kC + r * std::cos(a), kC + r * std::sin(a));
            }
        };
    };
    if (k.twoArms) {
        // The second arm starts half a turn later. One arm moves out about 14.7 units a turn, so
        // the two lie about 7.3 apart, more than the rope's width of 5.
        rope(cr, arm(0, 1.6), k.first, 5, kInk);
        rope(cr, arm(kPi, 1.6), k.second, 5, kInk);
    } else {
        rope(cr, arm(0, 2.6), k.first, 5.5, kInk);
    }
    // Covers the place where the arms begin.
    style::circle(cr, kC, kC, 3.2);
    style::fillOutlined(cr, k.first, 1.5);
}

// Three ice crystals: a column, a cluster of shards and a cut chunk.
void ice(cairo_t* cr, int variant) {
    constexpr unsigned iceFill = 0xCFF0FC, iceLine = 0x4A90C8, iceDeep = 0x8FD0EE;
    // Facets are tinted areas without an outline of their own. They go on after the crystal's
    // body, and their alpha lets its shading show through.
    auto facet = [](cairo_t* c, std::initializer_list<Pt> pts, unsigned colour, double alpha) {
        roundedPolygon(c, pts, 0.5);
        fill(c, colour, alpha);
    };
    // Draws the body in whatever coordinates are current, so the callers below can turn or move a
    // whole crystal together with its facets.
    auto crystal = [&](std::initializer_list<Pt> outline) {
        roundedPolygon(cr, outline, 1.5);
        style::fillVertical(cr, palette::white, iceFill, 4, 60, kLine, iceLine);
    };
    switch (variant) {
        case 1:
            turned(cr, 0.35, [&] {
                crystal({{32, 3}, {45, 15}, {45, 49}, {32, 61}, {19, 49}, {19, 15}});
                facet(cr, {{32, 9}, {32, 56}, {41, 46.5}, {41, 17.5}}, iceDeep, 0.55);
                facet(cr, {{23, 18}, {29, 12}, {29, 40}, {23, 45}}, palette::white, 0.8);
            });
            break;
        case 2:
            // Three shards fanning out of one foot.
            for (const auto& s : {std::tuple{-0.7, 20.0, 6.0}, std::tuple{0.65, 22.0, 6.0}, std::tuple{0.0, 28.0, 7.5}}) {
                const auto [angle, length, half] = s;
                constexpr double footY = 54;
                cairo_save(cr);
                // Puts the foot of the shard at the origin, so that rotating fans the shards out
                // around one common point. The tip lies 1.75 lengths above it: for the middle
                // shard 28 * 1.75 = 49, which ends at y = 54 - 49 = 5.
                cairo_translate(cr, kC, footY);
                cairo_rotate(cr, angle);
                crystal({{0, -length * 1.75}, {half, -length}, {0, 0}, {-half, -length}});
                facet(cr, {{0, -length * 1.7}, {half * 0.8, -length}, {0, -2}}, iceDeep, 0.5);
                cairo_restore(cr);
            }
            break;
        default:
            // The facets below all share the corner (34, 22), the peak of the cut stone, and
            // otherwise use corners of this outline. Moving a corner here means moving it in the
            // facets and ridge lines too.
            crystal({{22, 8}, {44, 6}, {58, 24}, {52, 50}, {30, 59}, {8, 44}, {7, 22}});
            facet(cr, {{22, 8}, {44, 6}, {34, 22}}, palette::white, 0.85);
            facet(cr, {{44, 6}, {58, 24}, {34, 22}}, iceDeep, 0.35);
            facet(cr, {{58, 24}, {52, 50}, {34, 22}}, iceDeep, 0.6);
            facet(cr, {{52, 50}, {30, 59}, {34, 22}}, iceDeep, 0.45);
            facet(cr, {{8, 44}, {7, 22}, {34, 22}}, palette::white, 0.5);
            // The ridges are collected in one path and stroked once. Stroked separately at alpha
            // 0.7, they would darken where they meet at the peak.
            cairo_move_to(cr, 22, 8);
            cairo_line_to(cr, 34, 22);
            cairo_line_to(cr, 44, 6);
            cairo_move_to(cr, 58, 24);
            cairo_line_to(cr, 34, 22);
            cairo_line_to(cr, 52, 50);
            cairo_move_to(cr, 34, 22);
            cairo_line_to(cr, 30, 59);
            cairo_move_to(cr, 34, 22);
            cairo_line_to(cr, 7, 22);
            stroke(cr, iceLine, 1.1, 0.7);
            break;
    }
    sparkle(cr, 22, 20, 6, palette::white);
}

// Six chrysanthemum bursts: rays of sparks from a bright centre.
void fireworks1(cairo_t* cr, int variant) {
    static constexpr unsigned colours[] = {0xFF5A4E, 0xFFD23E, 0x5AB4FF, 0x7EE05A, 0xFF7EC0, 0xFFA23A};
    const unsigned c = pick(colours, variant);
    // The coloured glow goes first as a backdrop; the white one at the end lies over the inner
    // ends of the rays.
    glow(cr, kC, kC, 31, c, 0.4);
    const int rays = 16;
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * kPi / rays;
        // Long and short rays alternate. The number of rays has to stay even, or two long ones
        // would end up side by side where the circle closes.
        const double outer = i % 2 ? 19.5 : 24.5;
        const double ca = std::cos(a), sa = std::sin(a);
        // Builds the line only, since it is used twice: once for the coloured rope and once for
        // the thin white core on top. It starts 7 units from the centre, leaving the middle free
        // for the sparkle.
        auto ray = [&](cairo_t* p) {
            cairo_move_to(p, kC + 7 * ca, kC + 7 * sa);
            cairo_line_to(p, kC + outer * ca, kC + outer * sa);
        };
        rope(cr, ray, c, 2.2, style::darker(c, 0.3));
        ray(cr);
        stroke(cr, palette::white, 0.8, 0.9);
        // The spark sits 2 units beyond the end of its ray. For a long ray that is 24.5 + 2 =
        // 26.5, so with its radius of 2.6 the spark reaches 29.1 from the centre.
        style::circle(cr, kC + (outer + 2) * ca, kC + (outer + 2) * sa, 2.6);
        style::setColor(cr, c);
        cairo_fill_preserve(cr);
        stroke(cr, style::darker(c, 0.3), 1);
        style::circle(cr, kC + (outer + 2) * ca, kC + (outer + 2) * sa, 1.1);
        fill(cr, palette::white);
    }
    glow(cr, kC, kC, 10, palette::white, 0.95);
    sparkle(cr, kC, kC, 7, palette::white);
}

// Eight peony bursts: two rings of glowing stars in two colours.
void fireworks2(cairo_t* cr, int variant) {
    struct Pair {
        unsigned outer, inner;
    };
    static constexpr Pair pairs[] = {{0xFF7EC0, 0xFFE066}, {0x5AB4FF, palette::white}, {0x7EE05A, 0xFFE066},
                                     {0xB98CFF, 0xFF7EC0}, {0xFFA23A, 0xFF5A4E},       {0x5AE0E8, 0xB98CFF},
                                     {0xFFE066, 0xFF5A4E}, {palette::white, 0x5AB4FF}};
    const Pair& p = pick(pairs, variant);
    glow(cr, kC, kC, 31, p.outer, 0.3);
    // Draws `count` stars evenly on a circle, each with a faint tail, a glow, a dot and a white
    // glint. Tail width, glow and glint are multiples of `dot`: 2.7 gives a tail 2.16 wide and a
    // glow of 6.48. The tail starts 6 units inside the ring, so the radius should stay above 6.
    auto ring = [&](int count, double radius, double dot, unsigned colour, double phase) {
        for (int i = 0; i < count; ++i) {
            const double a = phase + i * 2 * kPi / count;
            const double x = kC + radius * std::cos(a), y = kC + radius * std::sin(a);
            cairo_move_to(cr, kC + (radius - 6) * std::cos(a), kC + (radius - 6) * std::sin(a));
            cairo_line_to(cr, x, y);
            stroke(cr, colour, dot * 0.8, 0.55);
            glow(cr, x, y, dot * 2.4, colour, 0.6);
            style::circle(cr, x, y, dot);
            style::setColor(cr, colour);
            cairo_fill_preserve(cr);
            stroke(cr, style::darker(colour, 0.35), 0.9);
            style::circle(cr, x - dot * 0.3, y - dot * 0.3, dot * 0.4);
            fill(cr, palette::white);
        }
    };
    // The outer tails start at 24.5 - 6 = 18.5, clear of the inner dots, which reach 13.5 + 2.1 =
    // 15.6. The phase of the second ring keeps its first star from lining up with the first of the
    // outer one.
    ring(14, 24.5, 2.7, p.outer, 0);
    ring(9, 13.5, 2.1, p.inner, 0.35);
    glow(cr, kC, kC, 9, palette::white, 0.9);
    sparkle(cr, kC, kC, 6.5, p.inner);
}

// Eight frog footprints in eight colours, left and right feet.
void foot(cairo_t* cr, int variant) {
    static constexpr unsigned colours[] = {palette::frogGreen, palette::brown, palette::pink, palette::blue,
                                           palette::orange,    palette::purple, 0x3FB8A8,     palette::red};
    const unsigned c = pick(colours, variant);
    const double skew = variant % 2 ? 0.12 : -0.12;  // odd prints are left feet
    const double toeAngles[] = {-0.95, -0.33, 0.33, 0.95};
    const Pt palm{kC, 41};
    // Toe angles are measured from straight up, positive to the right, and the skew turns the
    // whole fan. For a = 0.33 on an odd print the angle is 0.45, which puts the tip about 9.1
    // right of the palm's centre and 20.9 above it.
    auto tip = [&](double a) { return Pt{palm.x + 21 * std::sin(a + skew), palm.y - 2 - 21 * std::cos(a + skew)}; };
    // Outline pass, then the colour: one joined silhouette.
    for (int pass = 0; pass < 2; ++pass) {
        // In the first pass every part is 2.4 units larger all round: a stroke gains the full 4.8
        // in width, a radius half of it. The second pass covers all but that rim, so no ink line
        // is left where toes and palm overlap. Both passes must finish every toe and the palm
        // before the next begins.
        const double grow = pass == 0 ? kLine * 2 : 0;
        const unsigned colour = pass == 0 ? kInk : c;
        for (double a : toeAngles) {
            const Pt t = tip(a);
            cairo_move_to(cr, palm.x, palm.y);
            cairo_line_to(cr, t.x, t.y);
            stroke(cr, colour, 5 + grow);
            style::circle(cr, t.x, t.y, 4.3 + grow / 2);
            fill(cr, colour);
        }
        style::ellipse(cr, palm.x, palm.y, 9 + grow / 2, 10 + grow / 2);
        fill(cr, colour);
    }
    style::gloss(cr, palm.x - 3, palm.y - 4, 4, 3, 0.6);
    for (double a : toeAngles) {
        const Pt t = tip(a);
        style::circle(cr, t.x - 1.2, t.y - 1.3, 1.3);
    }
    fill(cr, palette::white, 0.6);
}

// Eight wrapped candies: plain, striped, dotted and swirled.
void candy(cairo_t* cr, int variant) {
    enum Pattern { Plain, Stripes, Dots, Swirl };
    // `colour` is the body, `pattern` the colour of the decoration and `kind` its shape. For Plain
    // the pattern colour is never read.
    struct Kind {
        unsigned colour, pattern;
        Pattern kind;
    };
    static constexpr Kind kinds[] = {{palette::red, palette::white, Stripes},  {palette::yellow, palette::orange, Plain},
                                     {palette::blue, palette::white, Dots},    {0x8FD14F, palette::white, Stripes},
                                     {palette::pink, palette::white, Swirl},   {palette::purple, palette::pink, Dots},
                                     {palette::orange, palette::yellow, Swirl}, {0x6FD6C8, palette::white, Stripes}};
    const Kind& k = pick(kinds, variant);
    const unsigned wrap = style::lighter(k.colour, 0.35);
    // Both wrapper ends use the same left-hand path. For the right side the x axis is mirrored, so
    // x becomes kDesign - x. They are painted before the body, which then lies on top.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        if (side > 0) {
            cairo_translate(cr, kDesign, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 20.5, 29.5);
        cairo_line_to(cr, 6, 18.5);
        cairo_curve_to(cr, 3.5, 21.5, 7.5, 24, 4.5, 27);
        cairo_curve_to(cr, 2, 30, 7, 33, 4.5, 37);
        cairo_curve_to(cr, 2, 40, 7, 42.5, 6, 45.5);
        cairo_line_to(cr, 20.5, 34.5);
        cairo_close_path(cr);
        style::fillShaded(cr, wrap, 12, 30, 14, kLine - 0.4);
        cairo_move_to(cr, 19, 31);
        cairo_line_to(cr, 9, 25);
        cairo_move_to(cr, 19, 33);
        cairo_line_to(cr, 9, 39.5);
        stroke(cr, style::darker(wrap, 0.15), 1.1);
        cairo_restore(cr);
    }
    // Used for the fill, the clip and the outline, so that the pattern ends exactly at the candy's
    // edge.
    auto body = [](cairo_t* c) { style::ellipse(c, kC, kC, 13.5, 11.5); };
    body(cr);
    style::fillShaded(cr, k.colour, kC, kC, 13, 0);
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    switch (k.kind) {
        case Stripes:
            // The stripes start at x = 10, 17 and so on up to 52 and lean 10 to the right on their
            // way down. They run past the body on purpose; the clip trims them.
            for (double x = 10; x < 56; x += 7) {
                cairo_move_to(cr, x, 18);
                cairo_line_to(cr, x + 10, 46);
            }
            stroke(cr, k.pattern, 3);
            break;
        case Dots:
            for (const Pt& d : {Pt{25, 27}, Pt{35, 24}, Pt{40, 33}, Pt{29, 37}, Pt{22, 35}, Pt{36, 41}})
                style::circle(cr, d.x, d.y, 2);
            fill(cr, k.pattern);
            break;
        case Swirl:
            for (int i = 0; i <= 80; ++i) {
                // Winds 2.2 turns outwards from the centre. The height is squeezed by 0.85 to suit
                // the flat body: at the end the swirl is 13 wide and 11.05 high from the centre,
                // against the body's 13.5 and 11.5.
                const double t = i / 80.0, a = t * 2.2 * 2 * kPi, r = t * 13;
                if (i == 0)
                    cairo_move_to(cr, kC, kC);
                else
                    cairo_line_to(cr, kC + r * std::cos(a), kC + r * 0.85 * std::sin(a));
            }
            stroke(cr, k.pattern, 2.6);
            break;
        case Plain: break;
    }
    // Drops the clip first, because the outline lies half outside the body; drawn last, it also
    // covers the cut ends of the pattern.
    cairo_restore(cr);
    body(cr);
    stroke(cr, kInk, kLine);
    style::gloss(cr, 26, 25.5, 4.5, 2.6, 0.85);
}

// Four rice balls with nori: plain, with a plum, with sesame, smiling.
void riceball(cairo_t* cr, int variant) {
    auto rice = [](cairo_t* c) { roundedPolygon(c, {{32, 6.5}, {57.5, 53.5}, {6.5, 53.5}}, 12); };
    rice(cr);
    style::fillShaded(cr, 0xFAF8F2, 30, 30, 26, 0);
    cairo_save(cr);
    rice(cr);
    cairo_clip(cr);
    for (const Pt& g : {Pt{26, 22}, Pt{38, 26}, Pt{20, 36}, Pt{44, 40}, Pt{31, 31}, Pt{16, 46}, Pt{48, 48}}) {
        // Without a new sub-path cairo would join each arc to the end of the one before with a
        // straight line. The angles cover the lower part of a circle, which gives short marks
        // curved like a smile.
        cairo_new_sub_path(cr);
        cairo_arc(cr, g.x, g.y, 1.8, kPi * 0.1, kPi * 0.9);
    }
    stroke(cr, 0xD9D4C6, 1);
    // The nori band across the bottom.
    cairo_rectangle(cr, 21.5, 35, 21, 22);
    style::setColor(cr, 0x2F3D33);
    cairo_fill_preserve(cr);
    stroke(cr, kInk, 1.4);
    cairo_move_to(cr, 25, 39);
    cairo_line_to(cr, 25, 50);
    stroke(cr, 0x5C7060, 1.2);
    cairo_restore(cr);
    rice(cr);
    stroke(cr, kInk, kLine);
    switch (variant) {
        case 2:
            style::circle(cr, 32, 24, 5);
            style::fillShaded(cr, 0xD93A4A, 32, 24, 5, 1.6);
            style::gloss(cr, 30.5, 22.5, 1.6, 1.1, 0.9);
            break;
        case 3: {
            Rng rng(7);
            for (int i = 0; i < 14; ++i) {
                // The sideways spread grows with y as the triangle widens: 3.825 either way at y =
                // 15 and 11.925 at y = 33. Stopping at 33 keeps the seeds' centres above the nori,
                // which starts at 35.
                const double y = rng.range(15, 33), half = (y - 6.5) * 0.45;
                shapes::ellipseAt(cr, 32 + rng.range(-half, half), y, 1.1, 0.6, rng.range(0, kPi));
            }
            fill(cr, 0x2B1D14);
            break;
        }
        case 4:
            style::circle(cr, 26.5, 27, 1.8);
            style::circle(cr, 37.5, 27, 1.8);
            fill(cr, kInk);
            cairo_move_to(cr, 29.5, 30.5);
            cairo_curve_to(cr, 30.5, 32.5, 33.5, 32.5, 34.5, 30.5);
            stroke(cr, kInk, 1.3);
            style::ellipse(cr, 22.5, 31, 2.6, 1.5);
            style::ellipse(cr, 41.5, 31, 2.6, 1.5);
            fill(cr, 0xF58FA0, 0.75);
            break;
        default: break;
    }
    style::gloss(cr, 25, 18, 3.5, 2.2, 0.9);
}

// Eight snowflakes, each with its own branching.
void snow(cairo_t* cr, int variant) {
    constexpr unsigned flakeLine = 0x7FB8E0;
    const double width = 3;
    // Each case sets one arm, pointing up from the origin; `flake` repeats it around the centre.
    // An arm must only add to the path, as the strokes follow once all arms are in place.
    std::function<void(cairo_t*)> arm;
    int arms = 6;
    switch (variant) {
        case 1:
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, 0);
                cairo_line_to(c, 0, -25);
                cairo_move_to(c, -6.5, -21);
                cairo_line_to(c, 0, -14);
                cairo_line_to(c, 6.5, -21);
            };
            break;
        case 2:
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, 0);
                cairo_line_to(c, 0, -25);
                // The side twigs start on the stem 9 and 17 units out and slant outwards by 5 in
                // both directions, reaching 14 and 22.
                for (double r : {9.0, 17.0}) {
                    cairo_move_to(c, -5, -r - 5);
                    cairo_line_to(c, 0, -r);
                    cairo_line_to(c, 5, -r - 5);
                }
            };
            break;
        case 3:
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, 0);
                cairo_line_to(c, 0, -20);
                cairo_move_to(c, -4.5, -15.5);
                cairo_line_to(c, 0, -11);
                cairo_line_to(c, 4.5, -15.5);
                // Keeps the ring from being joined to the last twig. Its centre at 23 and radius
                // of 3 make it begin at 20, just where the stem ends.
                cairo_new_sub_path(c);
                cairo_arc(c, 0, -23, 3, 0, 2 * kPi);
            };
            break;
        case 4:
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, -7.5);
                cairo_line_to(c, 0, -25);
                cairo_move_to(c, -5, -22);
                cairo_line_to(c, 0, -17);
                cairo_line_to(c, 5, -22);
                cairo_move_to(c, 0, -7.5);
                // Links the foot of this arm to the foot of the next one, a sixth of a turn on:
                // 7.5 units out at 60 degrees is about (6.5, -3.75). Six arms close a hexagon this
                // way, so the case relies on `arms` being 6.
                cairo_line_to(c, 7.5 * std::sin(kPi / 3), -7.5 * std::cos(kPi / 3));
            };
            break;
        case 5:
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, -2);
                cairo_line_to(c, 3.8, -13);
                cairo_line_to(c, 0, -25);
                cairo_line_to(c, -3.8, -13);
                cairo_close_path(c);
                cairo_move_to(c, 0, -5);
                cairo_line_to(c, 0, -20);
            };
            break;
        case 6:
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, 0);
                cairo_line_to(c, 0, -25);
                // Three pairs of twigs: `at` is where a pair leaves the stem, `len` how far it
                // goes out and up. The middle pair starts at 13 and ends 6 to each side at 19.
                const double at[] = {8, 13, 18}, len[] = {4.5, 6, 4};
                for (int i = 0; i < 3; ++i) {
                    cairo_move_to(c, -len[i], -at[i] - len[i]);
                    cairo_line_to(c, 0, -at[i]);
                    cairo_line_to(c, len[i], -at[i] - len[i]);
                }
            };
            break;
        case 7:
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, 0);
                cairo_line_to(c, 0, -12);
                cairo_move_to(c, 0, -12);
                cairo_line_to(c, 3.5, -16.5);
                cairo_line_to(c, 0, -21);
                cairo_line_to(c, -3.5, -16.5);
                cairo_close_path(c);
                cairo_move_to(c, 0, -21);
                cairo_line_to(c, 0, -25.5);
            };
            break;
        default:
            // Twelve plain rays; `flake` shrinks every second one.
            arms = 12;
            arm = [](cairo_t* c) {
                cairo_move_to(c, 0, 0);
                cairo_line_to(c, 0, -24);
            };
            break;
    }
    auto flake = [&](cairo_t* c) {
        for (int i = 0; i < arms; ++i) {
            cairo_save(c);
            cairo_translate(c, kC, kC);
            cairo_rotate(c, i * 2 * kPi / arms);
            // Odd rays are scaled to 0.55, so 24 becomes 13.2. The scale ends with the restore,
            // before any stroke, so line widths are the same on short and long rays.
            if (arms == 12 && i % 2) cairo_scale(c, 0.55, 0.55);
            arm(c);
            cairo_restore(c);
        }
    };
    // The flake is drawn twice: 6 wide in blue, then 3 wide in white, which leaves a blue rim of
    // 1.5 on each side. As all arms are in one path, no blue line cuts through the white where
    // they cross.
    flake(cr);
    stroke(cr, flakeLine, width + 3);
    flake(cr);
    stroke(cr, palette::white, width);
    if (variant == 4) {
        // The hexagon in the middle.
        cairo_new_path(cr);
        // With no current point, the first cairo_line_to acts as a move, which is why the path is
        // cleared just above. The corners match the feet of the arms, so the filled hexagon covers
        // the linking lines.
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            cairo_line_to(cr, kC + 7.5 * std::sin(a), kC - 7.5 * std::cos(a));
        }
        cairo_close_path(cr);
        style::fillOutlined(cr, 0xE3F4FF, 1.6, flakeLine);
    }
    if (variant == 8) {
        // Steps of two visit only the full-length rays and put a dot on each tip, 24 units out.
        for (int i = 0; i < 12; i += 2) {
            const double a = i * 2 * kPi / 12;
            style::circle(cr, kC + 24 * std::sin(a), kC - 24 * std::cos(a), 2.6);
        }
        style::fillOutlined(cr, palette::white, 1.4, flakeLine);
    }
    style::circle(cr, kC, kC, 3);
    style::fillOutlined(cr, palette::white, 1.4, flakeLine);
}

// Four twinkles: curved four-pointed sparkles with a glow.
void twink(cairo_t* cr, int variant) {
    static constexpr unsigned colours[] = {0xFFE066, 0xFF9AD0, 0x8FE3FF, 0xC9A8FF};
    const unsigned c = pick(colours, variant);
    glow(cr, kC, kC, 22, c, 0.55);
    sparklePath(cr, kC, kC, 29, 0.2);
    // White at the middle, the variant's colour from radius 26 on; the points reach 29, so their
    // ends are in the plain colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(kC, kC, 1, kC, kC, 26);
    addStop(p, 0, palette::white);
    addStop(p, 0.35, style::lighter(c, 0.5));
    addStop(p, 1, c);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context still holds a reference as long as the pattern is its source, so it can be
    // released here.
    cairo_pattern_destroy(p);
    stroke(cr, style::darker(c, 0.3), 1.4);
    // Variants 2 and 4 get a second, smaller twinkle at the upper right.
    if (variant % 2 == 0) sparkle(cr, 49, 15, 7, style::lighter(c, 0.4));
    style::circle(cr, kC, kC, 3.2);
    fill(cr, palette::white);
}

// Four strawberries: two ripe, one pale and one cut in half.
void strawberry(cairo_t* cr, int variant) {
    static constexpr unsigned colours[] = {palette::red, 0xD93A3A, 0xF7A0A8, palette::red};
    const unsigned c = pick(colours, variant);
    const bool half = variant == 4;
    // Only the second and third berries are tilted. Calyx and stem are drawn inside the same call,
    // so they turn with the fruit.
    turned(cr, variant == 2 ? 0.3 : variant == 3 ? -0.2 : 0, [&] {
        auto berry = [](cairo_t* p) {
            cairo_move_to(p, 32, 59);
            cairo_curve_to(p, 18, 53, 8.5, 37, 11.5, 27);
            cairo_curve_to(p, 13.5, 19.5, 24, 16.5, 32, 18.5);
            cairo_curve_to(p, 40, 16.5, 50.5, 19.5, 52.5, 27);
            cairo_curve_to(p, 55.5, 37, 46, 53, 32, 59);
            cairo_close_path(p);
        };
        berry(cr);
        style::fillShaded(cr, c, 30, 34, 24, kLine);
        if (half) {
            // The cut face follows the berry's outline a few units further in, so a band of the
            // skin's colour stays visible around it; the pale core and the seeds go on top.
            cairo_move_to(cr, 32, 54);
            cairo_curve_to(cr, 21, 49, 14.5, 37, 16.5, 28.5);
            cairo_curve_to(cr, 18.5, 23, 26, 21.5, 32, 23.5);
            cairo_curve_to(cr, 38, 21.5, 45.5, 23, 47.5, 28.5);
            cairo_curve_to(cr, 49.5, 37, 43, 49, 32, 54);
            cairo_close_path(cr);
            fill(cr, 0xFFB8BE);
            style::ellipse(cr, 32, 35, 4.5, 12);
            fill(cr, 0xFFF1F0);
            for (const Pt& s : {Pt{19, 31}, Pt{45, 31}, Pt{23, 44}, Pt{41, 44}, Pt{32, 52}}) {
                shapes::ellipseAt(cr, s.x, s.y, 0.9, 1.5, 0);
            }
            fill(cr, 0xFFF4B0);
        } else {
            for (int row = 0; row < 5; ++row) {
                const double y = 25 + row * 7;
                // The rows narrow downwards with the fruit. Half widths go 17, 13.8, 10.6, 7.4,
                // 4.2 and, by integer division, the seed counts go 5, 5, 4, 4, 3.
                const double halfWidth = 17 - row * 3.2;
                const int count = 5 - row / 2;
                for (int i = 0; i < count; ++i) {
                    // Spreads the seeds from edge to edge: the top row lands at 15, 23.5, 32, 40.5
                    // and 49. The test for a single seed avoids a division by zero should the
                    // counts ever be lowered that far.
                    const double x = 32 - halfWidth + (count == 1 ? halfWidth : i * 2 * halfWidth / (count - 1));
                    // Odd rows are shifted by 1.5 so that the seeds do not form straight columns,
                    // and seeds lean more the further they are from the middle: 17 units out gives
                    // 0.34 radians.
                    shapes::ellipseAt(cr, x + (row % 2) * 1.5, y, 0.95, 1.6, (x - 32) * 0.02);
                }
            }
            fill(cr, 0xFFE28A);
            style::gloss(cr, 21, 29, 3.5, 5, 0.7);
        }
        // Calyx and stem.
        for (int i = 0; i < 5; ++i) {
            // The angles run from 0.1 to 0.9 pi, which is the lower half with y pointing down, so
            // the leaves fan out over the top of the berry. Each leaf is turned to lie along its
            // own angle.
            const double a = kPi * (0.1 + i * 0.2);
            shapes::ellipseAt(cr, 32 + 7 * std::cos(a), 18.5 + 3.5 * std::sin(a), 6.5, 2.6, a);
            style::fillOutlined(cr, palette::leaf, 1.6);
        }
        rope(cr, [](cairo_t* p) {
            cairo_move_to(p, 32, 17);
            cairo_curve_to(p, 32, 12, 33.5, 9, 36, 7);
        }, 0x5E9E2A, 2.2, kInk);
    });
}

// Four paper pinwheels in different colour sets.
void pinwheel(cairo_t* cr, int variant) {
    // One colour for each of the four blades, in the order they are drawn, a quarter turn apart.
    struct Set {
        unsigned blade[4];
    };
    static constexpr Set sets[] = {{{palette::red, palette::yellow, palette::blue, 0x8FD14F}},
                                   {{palette::pink, 0xFFE3EE, palette::pink, 0xFFE3EE}},
                                   {{palette::orange, palette::yellow, palette::orange, palette::yellow}},
                                   {{palette::blue, 0x8FE3D0, palette::purple, palette::sky}}};
    const Set& s = pick(sets, variant);
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, kC, kC);
        cairo_rotate(cr, k * kPi / 2);
        auto blade = [](cairo_t* p) {
            cairo_move_to(p, 0, 0);
            cairo_line_to(p, 0, -27.5);
            cairo_curve_to(p, 9, -27, 17, -21, 19, -11);
            cairo_curve_to(p, 12, -11, 5, -6, 0, 0);
            cairo_close_path(p);
        };
        blade(cr);
        // Filled while the rotation is still in force, so the shading turns with the blade and
        // looks the same on all four.
        style::fillShaded(cr, s.blade[k], 6, -14, 16, kLine);
        // The folded half, in shade.
        cairo_move_to(cr, 0, 0);
        // Shares the blade's straight edge and then runs inside its curve, so the shade covers
        // only the part next to that edge.
        cairo_line_to(cr, 0, -27.5);
        cairo_curve_to(cr, 3, -18, 7, -12, 11, -10.5);
        cairo_curve_to(cr, 7, -8, 3, -4, 0, 0);
        cairo_close_path(cr);
        style::setColor(cr, style::darker(s.blade[k], 0.18), 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The hub comes last and hides the point where the blades meet.
    style::circle(cr, kC, kC, 3.8);
    style::fillShaded(cr, palette::yellow, kC, kC, 3.8, 1.8);
}

// Four spider's webs; one has its spider, one dew drops.
void spiderweb(cairo_t* cr, int variant) {
    static constexpr int spokeCounts[] = {8, 6, 8, 7};
    const int spokes = pick(spokeCounts, variant);
    const int rings = variant == 2 ? 5 : 4;
    Rng rng(static_cast<std::uint32_t>(variant) * 31);
    std::vector<double> angles;
    // Each spoke may stray by 0.12 either way. Even with eight spokes, about 0.785 apart, two
    // neighbours can close in by at most 0.24, so the angles stay in rising order, which the
    // threads below rely on. They are stored so that both strokes of the web use the same ones.
    for (int i = 0; i < spokes; ++i) angles.push_back(i * 2 * kPi / spokes + rng.range(-0.12, 0.12) + 0.2);
    const double outer = 27;
    auto web = [&](cairo_t* c) {
        for (double a : angles) {
            cairo_move_to(c, kC, kC);
            cairo_line_to(c, kC + outer * std::cos(a), kC + outer * std::sin(a));
        }
        for (int r = 1; r <= rings; ++r) {
            // The added 0.3 keeps the last ring short of the spokes' ends: with 4 rings it lies at
            // 27 * 4 / 4.3, about 25.1.
            const double radius = outer * r / (rings + 0.3);
            for (int i = 0; i < spokes; ++i) {
                // The last thread leads back to the first spoke, whose angle needs a full turn
                // added. For eight spokes without jitter the ends are 5.70 and 6.48 with the
                // middle at 6.09; without the extra turn the middle would be 2.95, on the far side
                // of the web.
                const double a0 = angles[i], a1 = angles[(i + 1) % spokes] + (i + 1 == spokes ? 2 * kPi : 0);
                // Both control points lie at 0.8 of the radius, halfway between the spokes, so the
                // thread bows in towards the centre.
                const double mid = (a0 + a1) / 2, sag = radius * 0.8;
                cairo_move_to(c, kC + radius * std::cos(a0), kC + radius * std::sin(a0));
                cairo_curve_to(c, kC + sag * std::cos(mid), kC + sag * std::sin(mid), kC + sag * std::cos(mid),
                               kC + sag * std::sin(mid), kC + radius * std::cos(a1), kC + radius * std::sin(a1));
            }
        }
    };
    web(cr);
    stroke(cr, 0x8F9AA6, 2.8);
    web(cr);
    stroke(cr, palette::white, 1.3);
    if (variant == 3) {
        // A friendly little spider.
        cairo_move_to(cr, 40, 10);
        // The thread ends at 36, the top of the body, whose centre is at 41 with a radius of 5.
        cairo_line_to(cr, 40, 36);
        stroke(cr, 0x8F9AA6, 1);
        // The legs are stroked before the body is painted, so it covers their inner ends. `side`
        // mirrors them left and right.
        for (int side : {-1, 1}) {
            for (int leg = 0; leg < 4; ++leg) {
                const double y = 38 + leg * 1.8;
                cairo_move_to(cr, 40, y);
                cairo_curve_to(cr, 40 + side * 5, y - 4, 40 + side * 7, y - 1, 40 + side * 8.5, y + 3 + leg);
            }
        }
        stroke(cr, 0x2B2430, 1.3);
        style::circle(cr, 40, 41, 5);
        style::fillShaded(cr, 0x4A3F55, 40, 41, 5, 1.4);
        style::circle(cr, 38.2, 40, 1.5);
        style::circle(cr, 41.8, 40, 1.5);
        fill(cr, palette::white);
        style::circle(cr, 38.4, 40.3, 0.7);
        style::circle(cr, 42, 40.3, 0.7);
        fill(cr, kInk);
    }
    if (variant == 4) {
        for (int i = 0; i < 6; ++i) {
            // Uses the same radius formula as the rings, so each drop sits where a spoke crosses
            // one of the first three rings: about 6.3, 12.6 and 18.8 from the centre.
            const double a = angles[i % spokes], r = outer * (1 + i % 3) / (rings + 0.3);
            const double x = kC + r * std::cos(a), y = kC + r * std::sin(a);
            style::circle(cr, x, y, 2);
            style::fillOutlined(cr, palette::sky, 1, 0x4A90C8);
            style::circle(cr, x - 0.6, y - 0.6, 0.6);
            fill(cr, palette::white);
        }
    }
}

// Four big colour bursts: spiky splashes bright at the heart.
void screen(cairo_t* cr, int variant) {
    struct Tones {
        unsigned heart, middle, rim;
    };
    static constexpr Tones tones[] = {{0xFFF6B0, palette::orange, palette::red},
                                      {0xE8FBFF, 0x5AD0F0, palette::blue},
                                      {0xFFFBC0, 0xB6E04A, 0x3EA84A},
                                      {0xFFE6F4, 0xFF7EC0, palette::purple}};
    const Tones& t = pick(tones, variant);
    Rng rng(static_cast<std::uint32_t>(variant) * 97 + 5);
    const int points = 13;
    std::vector<Pt> outer, inner;
    // Two corners make one spike: even ones are tips at 24 to 28.5, odd ones valleys at 15 to 18.
    // The inner splash gets the same rhythm at about 14 and 8.5 and is turned by 0.12 so that its
    // tips do not line up with the outer ones.
    for (int i = 0; i < points * 2; ++i) {
        const double a = i * kPi / points + 0.1 * variant;
        const double r = i % 2 ? rng.range(15, 18) : rng.range(24, 28.5);
        outer.push_back({kC + r * std::cos(a), kC + r * std::sin(a)});
        const double ri = (i % 2 ? 8.5 : 14) + rng.range(-1, 1);
        inner.push_back({kC + ri * std::cos(a + 0.12), kC + ri * std::sin(a + 0.12)});
    }
    roundedPolygon(cr, outer, 1.6);
    cairo_pattern_t* p = cairo_pattern_create_radial(kC, kC, 1, kC, kC, 28);
    addStop(p, 0, palette::white);
    addStop(p, 0.3, t.heart);
    addStop(p, 0.6, t.middle);
    addStop(p, 1, t.rim);
    cairo_set_source(cr, p);
    // The fill keeps the path for the rim stroke further down; the pattern can go in between, as
    // the context has its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    stroke(cr, style::darker(t.rim, 0.3), kLine);
    roundedPolygon(cr, inner, 1.2);
    style::setColor(cr, palette::white, 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // Four loose drops around the burst, a quarter turn apart. Their centres lie 27 to 30 out,
        // beyond nearly all of the spikes' range.
        const double a = i * kPi / 2 + 0.6, r = rng.range(27, 30);
        style::circle(cr, kC + r * std::cos(a), kC + r * std::sin(a), 1.9);
        style::fillOutlined(cr, t.middle, 1, style::darker(t.rim, 0.3));
    }
}

// Eight lotus leaves (lily pads) of several greens, some carrying something.
void leaf(cairo_t* cr, int variant) {
    static constexpr unsigned greens[] = {palette::frogGreen, 0x4E9E3A, 0xA6D94A, 0x4FAF82,
                                          0x7CBD27,           0x5FB85A, 0x8FCF4F, 0x3F9E6A};
    const unsigned g = pick(greens, variant);
    const double notch = -kPi / 3 + variant * 0.4;  // where the slit points
    // The last variant is smaller to leave room for its second pad.
    const double r = variant == 8 ? 22 : 26;
    const double cy = kC + 1;
    auto pad = [&](cairo_t* c) {
        cairo_move_to(c, kC, cy);
        // The arc goes round from just after the slit to just before it, and closing the path
        // through the centre cuts out a wedge 0.34 radians wide.
        cairo_arc(c, kC, cy, r, notch + 0.17, notch - 0.17 + 2 * kPi);
        cairo_close_path(c);
    };
    pad(cr);
    style::fillShaded(cr, g, kC, cy, r, kLine);
    // The veins divide the circle into nine from the slit onwards. Starting at 1 leaves out the
    // vein that would run along the slit itself.
    for (int i = 1; i < 9; ++i) {
        const double a = notch + i * 2 * kPi / 9;
        cairo_move_to(cr, kC + 2.5 * std::cos(a), cy + 2.5 * std::sin(a));
        cairo_line_to(cr, kC + r * 0.82 * std::cos(a), cy + r * 0.82 * std::sin(a));
    }
    stroke(cr, style::lighter(g, 0.35), 1.3);
    cairo_new_sub_path(cr);
    // The gap of this inner ring is wider than the slit, 0.32 to each side, so the line stops
    // before reaching the cut edges.
    cairo_arc(cr, kC, cy, r - 3.5, notch + 0.32, notch - 0.32 + 2 * kPi);
    stroke(cr, style::darker(g, 0.12), 1.2);
    switch (variant) {
        case 3: {
            // A water drop resting on the leaf.
            style::circle(cr, 26, 38, 4.2);
            style::setColor(cr, palette::sky, 0.85);
            cairo_fill_preserve(cr);
            stroke(cr, 0x4A90C8, 1.3);
            style::circle(cr, 24.7, 36.6, 1.3);
            fill(cr, palette::white);
            break;
        }
        case 6: {
            // A lotus flower.
            for (int i = 0; i < 6; ++i) {
                // Six petals around (36, 36), each turned to point outwards. They are filled one
                // at a time with the same shading centre, so each keeps its own outline.
                shapes::ellipseAt(cr, 36 + 5 * std::cos(i * kPi / 3), 36 + 5 * std::sin(i * kPi / 3), 5.2, 3,
                                  i * kPi / 3);
                style::fillShaded(cr, 0xF7A8C8, 36, 36, 9, 1.4);
            }
            style::circle(cr, 36, 36, 3);
            style::fillShaded(cr, palette::yellow, 36, 36, 3, 1.2);
            break;
        }
        case 8: {
            // A small second pad overlapping the first.
            cairo_move_to(cr, 47, 47);
            // This pad has its own fixed slit around 1.2 radians, 0.15 to each side, independent
            // of `notch`.
            cairo_arc(cr, 47, 47, 12, 1.35, 1.05 + 2 * kPi);
            cairo_close_path(cr);
            style::fillShaded(cr, style::lighter(g, 0.15), 47, 47, 12, kLine - 0.4);
            break;
        }
        default: break;
    }
    style::gloss(cr, kC - 9, cy - 11, 6, 3.5, 0.45);
}

// Eight little frogs: the skin frog in eight colours and three faces.
void frog(cairo_t* cr, int variant) {
    static constexpr unsigned colours[] = {palette::frogGreen, palette::yellow, palette::pink, 0x58A8E8,
                                           palette::orange,    0xB38AE8,        palette::red,  0x3FBFA8};
    static constexpr FrogFace faces[] = {FrogFace::Normal, FrogFace::Happy, FrogFace::Stone, FrogFace::Happy,
                                         FrogFace::Normal, FrogFace::Stone, FrogFace::Happy, FrogFace::Normal};
    const unsigned c = pick(colours, variant);
    FrogLook look;
    // The first variant takes the ready-made greens; the others derive lighter and darker tones
    // from their one colour and share the belly colour.
    look.colours = variant == 1 ? frogGreens()
                                : FrogColours{c, style::lighter(c, 0.45), style::darker(c, 0.3), palette::belly, c};
    cairo_save(cr);
    // Read from the bottom up: the frog's point (frog::kCentreX, 43.75) moves to the origin,
    // everything grows by 1.25, and the origin then goes to the centre of the design square.
    cairo_translate(cr, kC, kC);
    cairo_scale(cr, 1.25, 1.25);
    cairo_translate(cr, -frog::kCentreX, -43.75);
    paintFrog(cr, look, pick(faces, variant));
    cairo_restore(cr);
}

// Four water drops for the splash, in a 16 x 16 square.
void water(cairo_t* cr, int variant) {
    constexpr unsigned line = 0x1E7F86;
    // A round bottom of radius r with a tip 1.75 r above its centre. At (8, 10) with r = 4.6 it
    // reaches from y = 1.95 to 14.6 and so fits the 16 unit square; new sizes need the same check.
    auto drop = [&](double cx, double cy, double r, double angle) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 0, -r * 1.75);
        cairo_curve_to(cr, r * 0.5, -r * 1.05, r, -r * 0.55, r, 0);
        cairo_arc(cr, 0, 0, r, 0, kPi);
        cairo_curve_to(cr, -r, -r * 0.55, -r * 0.5, -r * 1.05, 0, -r * 1.75);
        cairo_close_path(cr);
        // The tilt ends here, before the fill, so the gradient runs straight down the picture even
        // in a tilted drop.
        cairo_restore(cr);
        style::fillVertical(cr, 0xB8EEF5, 0x3FB8C8, cy - r * 1.75, cy + r, 1, line);
        style::circle(cr, cx - r * 0.4, cy - r * 0.2, r * 0.28);
        fill(cr, palette::white, 0.9);
    };
    switch (variant) {
        case 1: drop(8, 10, 4.6, 0); break;
        case 2:
            style::circle(cr, 8, 8, 5.2);
            style::fillVertical(cr, 0xB8EEF5, 0x3FB8C8, 3, 13, 1, line);
            style::circle(cr, 6.2, 6.4, 1.4);
            fill(cr, palette::white, 0.9);
            break;
        case 3: drop(8, 9, 3.8, 0.5); break;
        default:
            drop(5.5, 10.5, 3, -0.3);
            drop(11.5, 6.5, 2.2, 0.4);
            break;
    }
}

}  // namespace art::effect
