/*
 * Paints a frog from back to front: the layer behind, the outlined silhouette with its skin, feet,
 * hands, one of five faces, then the layer in front. A single list of shapes, the body, two eye
 * bumps and the look's extra shapes, drives both the outline and the mask, so the two always
 * agree. Belly, skin pattern and shading are confined to that mask, while feet, hands and face are
 * drawn freely over it. The look's layers run inside one save and restore, so their changes to the
 * drawing state do not reach the caller.
 */
#include "FrogBody.h"

#include "Art.h"
#include "Style.h"

#include <cmath>

namespace art {

namespace {

using namespace frog;
using style::kPi;

constexpr unsigned kPupil = 0x2B1D14;
constexpr unsigned kMouthInside = 0x9C3B35;
constexpr unsigned kTongue = 0xF27D8C;
constexpr unsigned kBlush = 0xF58FA0;
constexpr unsigned kSweat = 0x8FD3F5;

void bodyPath(cairo_t* cr) { style::ellipse(cr, kCentreX, kBodyY, kBodyRx, kBodyRy); }
void leftBumpPath(cairo_t* cr) { style::circle(cr, kEyeLX, kEyeY, kEyeBump); }
void rightBumpPath(cairo_t* cr) { style::circle(cr, kEyeRX, kEyeY, kEyeBump); }

// The silhouette as a mask: every shape filled opaque, so overlapping shapes
// join whatever the direction of their paths.
cairo_pattern_t* silhouetteMask(cairo_t* cr, const std::vector<Layer>& shapes) {
    // Filling the shapes one by one matters: in a single path, overlaps wound in opposite
    // directions would cancel out and leave holes. The caller owns the returned pattern and must
    // destroy it.
    cairo_push_group(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const Layer& shape : shapes) {
        cairo_new_path(cr);
        shape(cr);
        cairo_fill(cr);
    }
    return cairo_pop_group(cr);
}

// Runs `draw` and keeps what it paints inside the mask.
void insideMask(cairo_t* cr, cairo_pattern_t* mask, const Layer& draw) {
    // The drawing is finished in its own group and masked once, so its layers share one soft edge
    // instead of each blending with the outline.
    cairo_push_group(cr);
    draw(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, mask);
}

void stroke(cairo_t* cr, unsigned colour, double width) {
    style::setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Soft light from the upper left: a bright spot on the head, a darker rim low
// on the right, and a gloss on each eye bump.
void shade(cairo_t* cr, const FrogColours& c) {
    // The light fades out by 0.45 and the dark starts only at 0.72, so plain body colour shows
    // between them. Past the outer circle the last stop continues. The paint covers the whole
    // surface, so this has to run inside the mask.
    cairo_pattern_t* p = cairo_pattern_create_radial(26, 33, 2, 32, 42, 27);
    auto stop = [&](double at, unsigned rgb, double alpha) {
        cairo_pattern_add_color_stop_rgba(p, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                          (rgb & 0xFF) / 255.0, alpha);
    };
    stop(0.0, c.light, 0.55);
    stop(0.45, c.light, 0.0);
    stop(0.72, c.dark, 0.0);
    stop(1.0, c.dark, 0.6);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    style::gloss(cr, kEyeLX - 2.5, kEyeY - 4.2, 3.2, 1.8, 0.55);
    style::gloss(cr, kEyeRX - 2.5, kEyeY - 4.2, 3.2, 1.8, 0.55);
}

void foot(cairo_t* cr, const FrogColours& c, double x, double side) {
    // Three toes peeking out under the body.
    for (int t = -1; t <= 1; ++t) {
        // The toes sit 3.6 apart and the middle one is 0.6 lower, since y grows downwards.
        style::ellipse(cr, x + side * t * 3.6, kFootY + (t == 0 ? 0.6 : 0), 2.4, 2.2);
    }
    style::fillOutlined(cr, c.feet, 1.5);
}

void belly(cairo_t* cr, const FrogColours& c) {
    style::ellipse(cr, kCentreX, kBellyY, kBellyRx, kBellyRy);
    style::setColor(cr, c.belly);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    style::setColor(cr, style::mix(c.belly, c.dark, 0.35));
    cairo_stroke(cr);
    style::gloss(cr, kCentreX - 4, kBellyY - 4, 5, 2.2, 0.5);
}

// --- faces ---

void openEye(cairo_t* cr, double x, double y, double white, double pupil, double dx, double dy) {
    // The pupil is moved by (dx, dy) from the centre of the white, which sets where the eye looks.
    // Both highlights scale with the pupil: at 2.8 the large one has a radius of about 1 and sits
    // about 1.1 up and to the left.
    style::circle(cr, x, y, white);
    style::fillOutlined(cr, palette::white, 1.3);
    style::circle(cr, x + dx, y + dy, pupil);
    style::setColor(cr, kPupil);
    cairo_fill(cr);
    style::circle(cr, x + dx - pupil * 0.38, y + dy - pupil * 0.42, pupil * 0.36);
    style::setColor(cr, palette::white);
    cairo_fill(cr);
    style::circle(cr, x + dx + pupil * 0.4, y + dy + pupil * 0.4, pupil * 0.16);
    cairo_fill(cr);
}

void cheeks(cairo_t* cr, double alpha, double grow = 1) {
    style::setColor(cr, kBlush, alpha);
    style::ellipse(cr, 16.5, 40.5, 3.4 * grow, 2.1 * grow);
    style::ellipse(cr, 47.5, 40.5, 3.4 * grow, 2.1 * grow);
    cairo_fill(cr);
}

void normalFace(cairo_t* cr, const FrogLook& look) {
    // Opposite dx values turn both pupils slightly towards the nose.
    openEye(cr, kEyeLX, kEyeY, kEyeWhite, 2.8, 0.7, 0.6);
    openEye(cr, kEyeRX, kEyeY, kEyeWhite, 2.8, -0.7, 0.6);
    // Every face draws its eyes before this test, so a look without a mouth still shows its
    // expression; cheeks go with the mouth, but the shocked face keeps its sweat drop.
    if (!look.mouth) return;
    cheeks(cr, 0.55);
    cairo_move_to(cr, 26.5, 40);
    cairo_curve_to(cr, 28.5, 43.6, 35.5, 43.6, 37.5, 40);
    stroke(cr, palette::outline, 1.6);
}

void happyFace(cairo_t* cr, const FrogLook& look) {
    for (double x : {kEyeLX, kEyeRX}) {
        cairo_move_to(cr, x - 4, kEyeY + 1.6);
        // The control points lie above the ends, so the closed eye arches upwards, with its crest
        // 2 above kEyeY.
        cairo_curve_to(cr, x - 2.6, kEyeY - 3.2, x + 2.6, kEyeY - 3.2, x + 4, kEyeY + 1.6);
        stroke(cr, palette::outline, 2.1);
    }
    if (!look.mouth) return;
    cheeks(cr, 0.75, 1.1);
    auto mouth = [&] {
        cairo_move_to(cr, 25, 39.3);
        cairo_curve_to(cr, 26, 48.5, 38, 48.5, 39, 39.3);
        cairo_curve_to(cr, 35, 40.6, 29, 40.6, 25, 39.3);
        cairo_close_path(cr);
    };
    // The mouth is built twice because clipping uses up the path. The clip keeps the tongue
    // inside, and it must be restored before the outline is stroked, or the outer half of that
    // line would be lost. Stroking last also covers the tongue's cut edge.
    mouth();
    style::setColor(cr, kMouthInside);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    style::ellipse(cr, 32, 46.3, 4.6, 2.8);
    style::setColor(cr, kTongue);
    cairo_fill(cr);
    cairo_restore(cr);
    mouth();
    stroke(cr, palette::outline, 1.5);
}

void angryFace(cairo_t* cr, const FrogLook& look) {
    for (int side : {-1, 1}) {
        const double x = side < 0 ? kEyeLX : kEyeRX;
        // Negating side moves each pupil inwards: the left eye, side -1, gets dx = +1.
        openEye(cr, x, kEyeY + 0.3, kEyeWhite, 3.0, -side * 1.0, 0.9);
        // The lid comes down towards the nose: a slanted line across the eye.
        const double outerY = kEyeY - 4.6, innerY = kEyeY - 0.6;
        const double outerX = x + side * 6.5, innerX = x - side * 6.5;
        cairo_save(cr);
        // The lid is filled in body colour, clipped to a circle 0.6 smaller than the white so that
        // it stays short of the eye's rim. The brow line comes after the restore because it
        // reaches beyond that circle.
        style::circle(cr, x, kEyeY + 0.3, kEyeWhite - 0.6);
        cairo_clip(cr);
        cairo_move_to(cr, outerX, outerY);
        cairo_line_to(cr, innerX, innerY);
        cairo_line_to(cr, innerX, kEyeY - 9);
        cairo_line_to(cr, outerX, kEyeY - 9);
        cairo_close_path(cr);
        style::setColor(cr, look.colours.body);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, x + side * 5.2, outerY - 0.4);
        cairo_line_to(cr, x - side * 5.4, innerY - 0.3);
        stroke(cr, palette::outline, 2.4);
    }
    if (!look.mouth) return;
    cheeks(cr, 0.35);
    // Gritted teeth: a determined grin.
    style::roundedRect(cr, 27, 39.6, 10, 4.6, 2.2);
    style::fillOutlined(cr, palette::white, 1.4);
    // The lines stop short of the rounded frame; the two uprights split its width of 10 into parts
    // of 3.3, 3.4 and 3.3.
    cairo_move_to(cr, 27.6, 41.9);
    cairo_line_to(cr, 36.4, 41.9);
    cairo_move_to(cr, 30.3, 40);
    cairo_line_to(cr, 30.3, 43.8);
    cairo_move_to(cr, 33.7, 40);
    cairo_line_to(cr, 33.7, 43.8);
    stroke(cr, palette::outline, 0.9);
}

void shockFace(cairo_t* cr, const FrogLook& look) {
    // Wider whites, pupils of 1.6 instead of the normal 2.8 and no offset give the stare.
    openEye(cr, kEyeLX, kEyeY - 0.4, kEyeWhite + 0.9, 1.6, 0, 0);
    openEye(cr, kEyeRX, kEyeY - 0.4, kEyeWhite + 0.9, 1.6, 0, 0);
    // Sweat drop beside the right eye.
    cairo_move_to(cr, 53.5, 25.5);
    cairo_curve_to(cr, 55.5, 29, 56.6, 30.6, 56.6, 32);
    // With y downwards, the arc from 0 to pi runs through the bottom, from x = 56.6 to 50.4,
    // meeting the ends of both side curves.
    cairo_arc(cr, 53.5, 32, 3.1, 0, kPi);
    cairo_curve_to(cr, 50.4, 30.6, 51.5, 29, 53.5, 25.5);
    cairo_close_path(cr);
    style::fillOutlined(cr, kSweat, 1.2, 0x3D7FA8);
    style::gloss(cr, 52.4, 31.6, 1, 1.4, 0.9);
    if (!look.mouth) return;
    // Pale shock lines on the forehead, and a round open mouth.
    for (double x : {29.5, 32.0, 34.5}) {
        cairo_move_to(cr, x, 33.5);
        cairo_line_to(cr, x, 37);
    }
    stroke(cr, 0x5B6FC2, 1.1);
    style::ellipse(cr, 32, 43.2, 3.3, 3.9);
    style::fillOutlined(cr, kMouthInside, 1.5);
    style::ellipse(cr, 32, 45.3, 2, 1.2);
    style::setColor(cr, kTongue);
    cairo_fill(cr);
}

void stoneFace(cairo_t* cr, const FrogLook& look) {
    // Eyes squeezed shut: > <
    for (int side : {-1, 1}) {
        const double x = side < 0 ? kEyeLX : kEyeRX;
        cairo_move_to(cr, x + side * 3.4, kEyeY - 3.4);
        // The tip points to the nose: right of centre on the left eye, left of centre on the right
        // one.
        cairo_line_to(cr, x - side * 2.8, kEyeY);
        cairo_line_to(cr, x + side * 3.4, kEyeY + 3.4);
        stroke(cr, palette::outline, 2.2);
    }
    if (!look.mouth) return;
    cheeks(cr, 0.8, 1.25);
    // Pursed lips.
    cairo_move_to(cr, 29, 42);
    cairo_curve_to(cr, 30.2, 40.6, 31.3, 40.6, 32, 42);
    // The control points on either side of (32, 42) mirror each other, so the wave passes through
    // without a kink.
    cairo_curve_to(cr, 32.7, 43.4, 33.8, 43.4, 35, 42);
    stroke(cr, palette::outline, 1.6);
}

}  // namespace

FrogColours frogGreens() {
    return {palette::frogGreen, palette::frogLight, palette::frogDark, palette::belly, palette::frogGreen};
}

void paintFrogHand(cairo_t* cr, const FrogColours& colours, double x, double y, double angle) {
    cairo_save(cr);
    // Moving before turning makes the hand rotate about its own centre.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    style::ellipse(cr, 0, 0, 3.3, 4.3);
    style::fillOutlined(cr, colours.feet, 1.5);
    cairo_restore(cr);
}

void paintFrog(cairo_t* cr, const FrogLook& look, FrogFace face) {
    const FrogColours& c = look.colours;
    cairo_save(cr);
    if (look.behind) look.behind(cr);

    std::vector<Layer> shapes{bodyPath, leftBumpPath, rightBumpPath};
    // Extra shapes get the same outline, body colour and shading as the body. They run once for
    // the mask and again for the outline, so they should only add to the path.
    shapes.insert(shapes.end(), look.extraShape.begin(), look.extraShape.end());
    cairo_pattern_t* mask = silhouetteMask(cr, shapes);

    // Outline: every shape stroked twice as wide, then the joined fill covers
    // the inner half and the seams between the shapes.
    for (const Layer& shape : shapes) {
        cairo_new_path(cr);
        shape(cr);
        stroke(cr, palette::outline, kLine * 2);
    }
    // Shading comes last so that it also falls on the belly and the skin pattern.
    insideMask(cr, mask, [&](cairo_t* g) {
        style::setColor(g, c.body);
        cairo_paint(g);
        if (look.belly) belly(g, c);
        if (look.skin) look.skin(g);
        shade(g, c);
    });
    cairo_pattern_destroy(mask);

    // Feet are painted after the masked part, so they can stick out below the body.
    foot(cr, c, kFootLX, -1);
    foot(cr, c, kFootRX, 1);
    if (look.hands) {
        paintFrogHand(cr, c, kHandLX, kHandY, 0.35);
        paintFrogHand(cr, c, kHandRX, kHandY, -0.35);
    }

    switch (face) {
        case FrogFace::Normal: normalFace(cr, look); break;
        case FrogFace::Happy: happyFace(cr, look); break;
        case FrogFace::Angry: angryFace(cr, look); break;
        case FrogFace::Shock: shockFace(cr, look); break;
        case FrogFace::Stone: stoneFace(cr, look); break;
    }
    // The front layer is given the face so that it can match the expression, and it may cover
    // anything drawn so far.
    if (look.front) look.front(cr, face);
    cairo_restore(cr);
}

}  // namespace art
