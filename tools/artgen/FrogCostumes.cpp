/*
 * Builds the table of frog skins: each costume function returns a FrogLook, a set of body colours
 * plus drawing callbacks that run later, when a frog is painted. Most start from the plain green
 * look or from colours of their own, then hang layers behind the body, on its skin or in front of
 * the face, in pixels of the 64 x 64 picture with y growing downwards. Small helpers for
 * mirroring, flowers, leaves and antennae are shared by the costumes. The callbacks outlive the
 * functions that make them, so they may hold only constants or copied values, never references to
 * locals. Within a layer the order of calls is the stacking order, since later shapes cover
 * earlier ones.
 */
#include "FrogCostumes.h"

#include "Art.h"
#include "EffectShapes.h"
#include "Style.h"

#include <cmath>
#include <initializer_list>

namespace art {

namespace {

using namespace frog;
using style::kPi;
using namespace shapes;

// Derives a whole palette from three colours: the light and dark tones come from the body colour,
// 45 % lighter and 30 % darker. The result is filled by position, so it depends on the field order
// of FrogColours: body, light, dark, belly, feet.
FrogColours tones(unsigned body, unsigned belly, unsigned feet) {
    return {body, style::lighter(body, 0.45), style::darker(body, 0.3), belly, feet};
}

// Draws `draw` once as given and once mirrored about the frog's middle.
void bothSides(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    draw(cr);
    cairo_save(cr);
    // Moving the origin to the right edge and then flipping x sends x to 64 - x, so a point at
    // 23.2 lands at 40.8 and the middle, 32, stays put. The move must come before the flip.
    cairo_translate(cr, kSize, 0);
    cairo_scale(cr, -1, 1);
    // The second pass paints over the first wherever a shape reaches the middle. The callback has
    // to finish its own fills and strokes, because a path left open would still be pending when
    // the mirrored copy begins.
    draw(cr);
    cairo_restore(cr);
}

// Petals are spread evenly on a circle of radius `reach` and each is filled on its own, so a later
// petal overlaps the one before it. The centre goes last to hide their inner ends. All petals
// share one shading centre and radius, which makes the flower shade as a single object.
void flower(cairo_t* cr, double cx, double cy, int petals, double petal, double reach, unsigned colour,
            unsigned centre, double turn = 0) {
    for (int i = 0; i < petals; ++i) {
        // With y pointing down, -kPi / 2 is straight up, so the first petal stands upright when
        // `turn` is 0. Five petals then point to -90, -18, 54, 126 and 198 degrees.
        const double a = turn - kPi / 2 + i * 2 * kPi / petals;
        ellipseAt(cr, cx + reach * std::cos(a), cy + reach * std::sin(a), petal * 1.15, petal * 0.85, a);
        style::fillShaded(cr, colour, cx, cy, reach + petal, 1.3);
    }
    style::circle(cr, cx, cy, petal * 0.7);
    style::fillShaded(cr, centre, cx, cy, petal * 0.7, 1.2);
}

// `length` is half the leaf: the tips lie at -length and +length along the turned x axis. A length
// of 6.5 gives a leaf 13 px long and, as the curves reach 0.4125 of the length to each side, about
// 5.4 px wide.
void leaf(cairo_t* cr, double cx, double cy, double length, double angle, unsigned colour = palette::leaf) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -length, 0);
    cairo_curve_to(cr, -length * 0.4, -length * 0.55, length * 0.4, -length * 0.55, length, 0);
    cairo_curve_to(cr, length * 0.4, length * 0.55, -length * 0.4, length * 0.55, -length, 0);
    cairo_close_path(cr);
    style::fillOutlined(cr, colour, 1.3);
    cairo_move_to(cr, -length * 0.7, 0);
    cairo_line_to(cr, length * 0.6, 0);
    // The vein is a darker tone of the leaf's own colour, so it follows when another colour is
    // passed. It stops short of both tips.
    stroke(cr, style::darker(colour, 0.25), 0.9);
    cairo_restore(cr);
}

// The part of the picture below a gentle curve through y at the middle:
// a shirt, a suit, a wrapper.
void below(cairo_t* cr, double y, double sag) {
    // The edge spans the full picture width and the shape runs down to the bottom, so it relies on
    // the skin layer being kept inside the silhouette. With y 43.5 and sag 1.2 the edge starts at
    // 44.7 at the sides and rises to about 43.5 in the middle.
    cairo_move_to(cr, 0, y + sag);
    cairo_curve_to(cr, 18, y - sag * 0.3, 46, y - sag * 0.3, kSize, y + sag);
    cairo_line_to(cr, kSize, kSize);
    cairo_line_to(cr, 0, kSize);
    cairo_close_path(cr);
}

// A thick outlined line: tails, handles, antennae.
void tube(cairo_t* cr, const std::function<void(cairo_t*)>& path, unsigned colour, double width) {
    rope(cr, path, colour, width, palette::outline);
}

// Each stalk is drawn before its tip so that the ball covers the stalk's upper end. Capturing by
// reference is fine here because bothSides runs the callback before this function returns; a layer
// stored in a FrogLook could not do the same.
void antennae(cairo_t* cr, unsigned colour, unsigned tip) {
    bothSides(cr, [&](cairo_t* c) {
        tube(c, [](cairo_t* p) {
            cairo_move_to(p, 28.5, 30);
            cairo_curve_to(p, 28, 24, 25.5, 19.5, 23.5, 16.5);
        }, colour, 1.2);
        style::circle(c, 23.2, 15.8, 2.4);
        style::fillShaded(c, tip, 23.2, 15.8, 2.4, 1.4);
    });
}

// The common starting point for costumes. The colours have no defaults and are undefined until the
// assignment here, the layers stay empty functions, and belly, hands and mouth stay switched on,
// so a costume only sets what differs.
FrogLook dressed(const FrogColours& colours) {
    FrogLook look;
    look.colours = colours;
    return look;
}

// --- the costumes, in table order ---

FrogLook normal() { return dressed(frogGreens()); }

// The leaves go first so that the petals cover their inner ends. The top petal's centre sits at
// 15.5 - 6.6 = 8.9 and its tip at about 2.7, which leaves little room to enlarge the flower before
// it runs off the picture.
FrogLook flowerSkin() {
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        leaf(cr, 23.5, 21, 6.5, -0.5);
        leaf(cr, 40.5, 21, 6.5, 0.5);
        flower(cr, 32, 15.5, 5, 5.4, 6.6, palette::pink, palette::yellow);
    };
    return look;
}

FrogLook heartSkin() {
    FrogLook look = dressed({0xF59AC0, 0xFFD6E6, 0xCF5F8E, 0xFFF3F7, 0xF59AC0});
    // The big heart takes the place of the belly, so the ordinary one is switched off.
    look.belly = false;
    look.skin = [](cairo_t* cr) {
        style::heart(cr, 32, 51.5, 25);
        style::setColor(cr, 0xFFF3F7);
        // Filling with preserve keeps the path alive for the outline that follows; a plain fill
        // would clear it and leave nothing to stroke.
        cairo_fill_preserve(cr);
        stroke(cr, 0xE07AA4, 1);
        style::heart(cr, 24, 57, 4.5);
        style::heart(cr, 40, 57, 4.5);
        fill(cr, 0xF59AC0);
    };
    look.front = [](cairo_t* cr, FrogFace) {
        cairo_save(cr);
        // The origin is moved to the heart's centre before turning, so the heart tilts in place
        // instead of swinging round the picture's corner. The gloss is given in the same local
        // coordinates and tilts along with it.
        cairo_translate(cr, 42, 20);
        cairo_rotate(cr, 0.3);
        style::heart(cr, 0, 0, 12);
        style::fillShaded(cr, palette::red, 0, 0, 6, 1.5);
        style::gloss(cr, -2.5, -2.2, 1.8, 1.2, 0.8);
        cairo_restore(cr);
        style::heart(cr, 24, 21, 6);
        style::fillShaded(cr, 0xFF6F9A, 24, 21, 3, 1.2);
    };
    return look;
}

// Everything is painted in the front layer, so the wrapper hides the hands and lower body. It is
// built from the wrapper upwards in front of the frog, while the frosting is stacked from the
// cherry down.
FrogLook cupcake() {
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        // The paper wrapper, pleated, round the lower body.
        auto wrapper = [](cairo_t* c) {
            cairo_move_to(c, 12, 48.5);
            const int scallops = 8;
            // Eight scallops of 40 / 8 = 5 px run from x 12 to x 52. Each starts and ends at y
            // 48.5, and its control points at 46.4 lift the middle to about 46.9.
            for (int i = 0; i < scallops; ++i) {
                const double x0 = 12 + i * 40.0 / scallops, x1 = x0 + 40.0 / scallops;
                cairo_curve_to(c, x0 + 1, 46.4, x1 - 1, 46.4, x1, 48.5);
            }
            cairo_line_to(c, 46.5, 63.4);
            cairo_line_to(c, 17.5, 63.4);
            cairo_close_path(c);
        };
        // The wrapper path is laid down three times because filling, clipping and stroking each
        // use it up. The order matters: paper first, pleats clipped to it, outline last so that
        // the pleat ends do not cut into it.
        wrapper(cr);
        style::fillVertical(cr, 0x9FE3DA, 0x5FBFB4, 47, 63, 0);
        cairo_save(cr);
        wrapper(cr);
        cairo_clip(cr);
        for (int i = 1; i < 8; ++i) {
            // The pleats fan in with the tapering sides: 5 px apart at the top but 29 / 8 = 3.625
            // px apart at the bottom. The fourth runs straight down from 32 to 32, while the first
            // leans from 17 to about 21.1. They overshoot the wrapper at both ends, and the clip
            // trims them.
            const double x0 = 12 + i * 5.0, x1 = 17.5 + i * 29.0 / 8;
            cairo_move_to(cr, x0, 47);
            cairo_line_to(cr, x1, 64);
        }
        stroke(cr, 0x3E9E93, 1.1);
        cairo_restore(cr);
        wrapper(cr);
        stroke(cr, palette::outline, 1.8);
        // The frosting, a swirl of three tiers and a cherry.
        constexpr unsigned cream = 0xF8B8D0;
        // Drawn from the top down, so each wider tier covers the foot of whatever sits above it.
        // The cherry reaches down to 10.9 while the first tier starts at 9.1, and that tier ends
        // at 15.9 while the next starts at 13.8. The overlaps keep gaps from opening between them.
        style::circle(cr, 33, 7.6, 3.3);
        style::fillShaded(cr, palette::red, 33, 7.6, 3.3, 1.3);
        style::gloss(cr, 32, 6.6, 1.1, 0.8, 0.9);
        cairo_move_to(cr, 33.5, 4.4);
        cairo_curve_to(cr, 34, 3, 35.8, 2.4, 37.4, 2.6);
        stroke(cr, 0x6B8E23, 1.1);
        style::ellipse(cr, 32, 12.5, 6.5, 3.4);
        style::fillShaded(cr, cream, 32, 12.5, 6.5, 1.4);
        style::ellipse(cr, 32, 17.6, 9.8, 3.8);
        style::fillShaded(cr, cream, 32, 17.6, 9.8, 1.4);
        style::ellipse(cr, 32, 22.8, 13, 3.9);
        style::fillShaded(cr, cream, 32, 22.8, 13, 1.4);
        // Each sprinkle is a centre, an angle in radians and a colour. The line runs 1.2 px both
        // ways from the centre, 2.4 px in all, and each is stroked separately because one stroke
        // can carry only one colour.
        const struct {
            double x, y, a;
            unsigned c;
        } sprinkles[] = {{24, 22, 0.5, palette::yellow}, {30, 23.8, -0.4, palette::blue},
                         {37, 22.6, 0.9, palette::leaf},  {41.5, 23.2, -0.8, palette::purple},
                         {27.5, 17.2, -0.9, palette::orange}, {35.5, 17.8, 0.3, palette::yellow},
                         {31.5, 12.4, 0.8, palette::blue}};
        for (const auto& s : sprinkles) {
            cairo_move_to(cr, s.x - std::cos(s.a) * 1.2, s.y - std::sin(s.a) * 1.2);
            cairo_line_to(cr, s.x + std::cos(s.a) * 1.2, s.y + std::sin(s.a) * 1.2);
            stroke(cr, s.c, 1.3);
        }
    };
    return look;
}

// The built-in belly and hands are off: the white front comes from the skin layer, and the
// flippers are painted as turned hands in the front layer.
FrogLook penguin() {
    FrogLook look = dressed({0x3A4556, 0x7A8AA2, 0x1C222D, palette::white, palette::orange});
    look.belly = false;
    look.hands = false;
    look.skin = [](cairo_t* cr) {
        // The white face and front, heart-shaped at the top.
        style::ellipse(cr, 32, 49, 14.6, 11.8);
        // The two circles and the ellipse are filled as one path, so they merge into one white
        // patch. The circles top out at y 32.9 but meet in the middle only at about 35, which
        // makes the notch of the heart.
        style::circle(cr, 26.8, 40.5, 7.6);
        style::circle(cr, 37.2, 40.5, 7.6);
        fill(cr, 0xFBFBF7);
    };
    look.front = [](cairo_t* cr, FrogFace) {
        // FrogColours has one entry for hands and feet together. Repeating the body colour there
        // gives dark flippers, while the look itself keeps orange for the feet.
        const FrogColours flipper{0x3A4556, 0x7A8AA2, 0x1C222D, 0, 0x3A4556};
        paintFrogHand(cr, flipper, 17.5, 49.5, 0.6);
        paintFrogHand(cr, flipper, 46.5, 49.5, -0.6);
        roundedPolygon(cr, {{27.8, 30.4}, {36.2, 30.4}, {32, 36.4}}, 1.4);
        style::fillShaded(cr, palette::orange, 32, 32, 4, 1.4);
    };
    return look;
}

// The ears belong to the silhouette rather than to a layer on top, so they join the body's outline
// and the skin layer can paint the inner ears on them. The tail is behind the body, the nose and
// whiskers in front of the face.
FrogLook cat() {
    // As compile-time constants these can be used in the callbacks without being captured.
    // Ordinary variables would have to be captured by value, since the callbacks run after cat()
    // has returned.
    constexpr unsigned ginger = 0xF5A03A, stripe = 0xCF6F1A, innerEar = 0xF7A8B8;
    FrogLook look = dressed(tones(ginger, 0xFFF3DA, 0xFFF3DA));
    look.colours.light = 0xFFD59A;
    auto ear = [](cairo_t* cr) { roundedPolygon(cr, {{13.4, 30}, {11.6, 14.5}, {24.2, 24.6}}, 2); };
    // The second entry adds the same ear mirrored, with its tip at 64 - 11.6 = 52.4. Restoring the
    // transform does not disturb the path, because cairo converts points as they are added and
    // keeps the path outside the saved state.
    look.extraShape = {ear, [ear](cairo_t* cr) {
                           cairo_save(cr);
                           cairo_translate(cr, kSize, 0);
                           cairo_scale(cr, -1, 1);
                           ear(cr);
                           cairo_restore(cr);
                       }};
    look.behind = [](cairo_t* cr) {
        tube(cr, [](cairo_t* c) {
            cairo_move_to(c, 46, 57);
            cairo_curve_to(c, 54, 57, 57.5, 50.5, 56, 43);
            cairo_curve_to(c, 55.2, 39, 56.2, 36, 58.2, 35.8);
        }, ginger, 3.8);
    };
    look.skin = [](cairo_t* cr) {
        bothSides(cr, [](cairo_t* c) {
            roundedPolygon(c, {{15, 27}, {14.2, 18.8}, {20.8, 24.2}}, 1);
            fill(c, innerEar);
            // Three short cheek stripes are gathered into one path and stroked together after the
            // loop. bothSides repeats them on the other cheek.
            for (double y : {41.0, 45.5, 50.0}) {
                cairo_move_to(c, 12.5, y);
                cairo_curve_to(c, 14.5, y - 0.6, 16, y + 0.2, 17, y + 1.2);
            }
            stroke(c, stripe, 1.6);
        });
        for (double x : {29.0, 32.0, 35.0}) {
            cairo_move_to(cr, x, 31);
            // The middle forehead stripe is a little longer than its neighbours. Comparing doubles
            // for equality works because x is taken from this very list and 32.0 is stored
            // exactly.
            cairo_line_to(cr, x, x == 32.0 ? 35.2 : 34);
        }
        stroke(cr, stripe, 1.5);
    };
    look.front = [](cairo_t* cr, FrogFace face) {
        // This is the one costume that looks at the face: the nose is left out for Shock and
        // Happy. The whiskers stay for all five.
        if (face != FrogFace::Shock && face != FrogFace::Happy) {
            roundedPolygon(cr, {{30.3, 37.2}, {33.7, 37.2}, {32, 39.2}}, 0.6);
            style::fillOutlined(cr, 0xF07A95, 0.8);
        }
        bothSides(cr, [](cairo_t* c) {
            cairo_move_to(c, 13.5, 40);
            cairo_line_to(c, 6.5, 38.2);
            cairo_move_to(c, 13.5, 42.6);
            cairo_line_to(c, 6.8, 43.6);
            stroke(c, palette::outline, 1);
        });
    };
    return look;
}

FrogLook beetle() {
    FrogLook look = dressed({0x9C5A2C, 0xD6975E, 0x5A2F14, 0xEBC78E, 0x6B3A1C});
    look.skin = [](cairo_t* cr) {
        for (double y : {47.0, 50.6, 54.2}) {
            cairo_move_to(cr, 21.5, y);
            cairo_curve_to(cr, 27, y + 1.6, 37, y + 1.6, 42.5, y);
        }
        stroke(cr, 0xB98A4E, 1);
        style::gloss(cr, 24, 37, 6, 2.6, 0.5);
    };
    // The horn has to be in the front layer because its foot reaches down to y 33, between the
    // eyes. In the behind layer the head would hide that part.
    look.front = [](cairo_t* cr, FrogFace) {
        auto horn = [](cairo_t* c) {
            cairo_move_to(c, 28.8, 33);
            cairo_curve_to(c, 29, 25, 29.8, 18, 29.6, 12.5);
            cairo_curve_to(c, 27.5, 10.5, 26.2, 8, 26.4, 4.5);
            cairo_curve_to(c, 28.8, 6.5, 30.5, 8, 32, 9.4);
            cairo_curve_to(c, 33.5, 8, 35.2, 6.5, 37.6, 4.5);
            cairo_curve_to(c, 37.8, 8, 36.5, 10.5, 34.4, 12.5);
            cairo_curve_to(c, 34.2, 18, 35, 25, 35.2, 33);
            cairo_close_path(c);
        };
        horn(cr);
        style::fillShaded(cr, 0x7A4220, 32, 16, 14, 1.6);
        cairo_move_to(cr, 30.8, 29);
        cairo_curve_to(cr, 30.8, 22, 31, 17, 30.8, 13);
        stroke(cr, palette::white, 1.1, 0.55);
    };
    return look;
}

// The jaws lie behind the body, so their roots need no finishing. Both root corners, (15, 29) and
// (25.5, 26), are within 7.5 px of the eye centre at (21, 31.5), so the eye bump covers them.
// Moving the roots outwards would expose the straight closing edge.
FrogLook stagBeetle() {
    FrogLook look = dressed({0x46403E, 0x857873, 0x1F1A19, 0xA9876A, 0x2E2625});
    look.behind = [](cairo_t* cr) {
        bothSides(cr, [](cairo_t* c) {
            auto jaw = [](cairo_t* p) {
                cairo_move_to(p, 15, 29);
                cairo_curve_to(p, 7.5, 22, 7, 11, 15, 6.5);
                cairo_curve_to(p, 19, 4.5, 24.5, 5.5, 28, 8.5);
                cairo_curve_to(p, 24.5, 8.6, 21, 9, 18.6, 11.2);
                cairo_line_to(p, 22.4, 14.6);
                cairo_line_to(p, 17.6, 15.4);
                cairo_curve_to(p, 17.4, 19.5, 20.5, 23.5, 25.5, 26);
                cairo_close_path(p);
            };
            jaw(c);
            style::fillShaded(c, 0x7C3F22, 15, 16, 12, 1.6);
            cairo_move_to(c, 11.8, 20);
            cairo_curve_to(c, 11, 14, 13, 9.5, 17.5, 8);
            stroke(c, palette::white, 1, 0.45);
        });
    };
    look.skin = [](cairo_t* cr) {
        style::gloss(cr, 24, 37, 6, 2.6, 0.45);
        cairo_move_to(cr, 32, 43);
        cairo_line_to(cr, 32, 60);
        stroke(cr, 0x8A6A50, 1);
    };
    return look;
}

FrogLook pumpkin() {
    // The belly colour is 0, which is black, and does not matter while the belly is off. A costume
    // of this kind needs a real colour there before its belly is switched on; the cactus,
    // watermelon, ladybug, bee, stripes, polka dots and ninja are set up the same way.
    FrogLook look = dressed({0xF28C28, 0xFFC57A, 0xB5561A, 0, 0xE07A1C});
    look.belly = false;
    look.skin = [](cairo_t* cr) {
        // The ribs bulge outwards in proportion to k, and 0 is left out so that none runs through
        // the middle of the face. For k = 2 the rib starts at x 40.4, is pulled towards 51 and
        // ends at 42; k = -2 is its mirror image.
        for (int k : {-2, -1, 1, 2}) {
            cairo_move_to(cr, 32 + k * 4.2, 32);
            cairo_curve_to(cr, 32 + k * 9.5, 38, 32 + k * 9.5, 53, 32 + k * 5, 61);
        }
        // The ribs carry on over the eye bumps with one short curve each. They join the same path
        // as the body ribs, so a single stroke draws them all in one colour and width.
        for (double x : {kEyeLX, kEyeRX}) {
            cairo_move_to(cr, x, 24.5);
            cairo_curve_to(cr, x - 2, 27, x - 2, 34, x, 38.5);
        }
        stroke(cr, 0xCF6716, 1.6);
    };
    look.front = [](cairo_t* cr, FrogFace) {
        cairo_move_to(cr, 30.8, 24);
        cairo_curve_to(cr, 27.6, 21.5, 26, 23.5, 25.2, 20.5);
        cairo_curve_to(cr, 24.6, 18.5, 26.5, 17.2, 27.6, 18.8);
        stroke(cr, 0x5E9E2A, 1.2);
        // The stalk is painted after the curly tendril and covers the point where the tendril
        // starts.
        roundedPolygon(cr, {{29.4, 32}, {30, 21.5}, {34.5, 18.6}, {35.6, 20.6}, {34.2, 23}, {34.6, 32}}, 1.4);
        style::fillShaded(cr, 0x7B6A2E, 32, 24, 7, 1.5);
        leaf(cr, 39.8, 21.5, 4.6, -0.5, palette::leaf);
    };
    return look;
}

// Tail and ears are behind the body, which hides their lower ends. The pouch and the joey are on
// the skin.
FrogLook kangaroo() {
    constexpr unsigned tan = 0xC98B4E;
    FrogLook look = dressed({tan, 0xF0C08A, 0x8A562A, 0xF7E4C4, 0xB77B40});
    look.behind = [](cairo_t* cr) {
        // The big tail, resting on the ground to the right.
        cairo_move_to(cr, 40, 54);
        cairo_curve_to(cr, 47.5, 53, 54.5, 56, 59.5, 60.2);
        cairo_curve_to(cr, 53, 61.6, 46, 61.6, 40, 60.2);
        cairo_close_path(cr);
        style::fillShaded(cr, tan, 50, 57, 10, 2);
        // Each side draws the outer ear first and the smaller pink one over it. Both passes finish
        // their own fills, so the ears need no further drawing after bothSides.
        bothSides(cr, [](cairo_t* c) {
            cairo_move_to(c, 13.5, 28);
            cairo_curve_to(c, 7.5, 21, 7.5, 13, 11.5, 7.5);
            cairo_curve_to(c, 17.5, 10, 22, 17, 23, 25);
            cairo_close_path(c);
            style::fillShaded(c, tan, 14, 17, 10, 2);
            cairo_move_to(c, 14, 24.5);
            cairo_curve_to(c, 11, 20, 11, 15, 12.6, 11.5);
            cairo_curve_to(c, 16, 14, 18.5, 18, 19.5, 23);
            cairo_close_path(c);
            fill(c, 0xF2B2A6);
        });
    };
    look.skin = [](cairo_t* cr) {
        auto pouch = [](cairo_t* c) {
            cairo_move_to(c, 23, 51.5);
            cairo_curve_to(c, 23, 60.5, 41, 60.5, 41, 51.5);
            cairo_curve_to(c, 35, 53, 29, 53, 23, 51.5);
            cairo_close_path(c);
        };
        // A joey peeking out of the pouch.
        ellipseAt(cr, 28.6, 46.6, 1.1, 2.2, -0.5);
        ellipseAt(cr, 35.4, 46.6, 1.1, 2.2, 0.5);
        style::fillOutlined(cr, tan, 0.9);
        style::ellipse(cr, 32, 50.6, 4.6, 3.9);
        style::fillOutlined(cr, tan, 1);
        style::circle(cr, 30.2, 50, 0.7);
        style::circle(cr, 33.8, 50, 0.7);
        style::ellipse(cr, 32, 51.6, 0.9, 0.6);
        fill(cr, palette::outline);
        // The pouch is painted after the joey and hides its lower half. The head spans 46.7 to
        // 54.5, and the pouch's upper edge dips to about 52.6 in the middle, so the eyes at 50 and
        // the nose at 51.6 stay in view. Lowering the joey would sink the nose into the pouch.
        pouch(cr);
        style::setColor(cr, 0xEFD2A8);
        cairo_fill_preserve(cr);
        stroke(cr, 0xA06A3A, 1.2);
    };
    return look;
}

FrogLook topHat() {
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        cairo_save(cr);
        // The hat is drawn round its own origin, at the middle of the brim, and then tipped about
        // 7 degrees anticlockwise. Later coordinates are relative to that point, with the crown
        // going up into negative y.
        cairo_translate(cr, 32.5, 22.8);
        cairo_rotate(cr, -0.12);
        auto crown = [](cairo_t* c) {
            cairo_move_to(c, -8.8, 0.5);
            cairo_line_to(c, -8.2, -17);
            cairo_curve_to(c, -8.2, -19.2, 8.2, -19.2, 8.2, -17);
            cairo_line_to(c, 8.8, 0.5);
            cairo_close_path(c);
        };
        crown(cr);
        style::fillShaded(cr, 0x3A3440, -2, -9, 12, 0);
        cairo_save(cr);
        crown(cr);
        cairo_clip(cr);
        // The band is wider than the crown, -10 to 10 against roughly -8.8 to 8.8, and the clip
        // cuts it to the crown's sloping sides. The inner save and restore confine the clip to the
        // band; without them the brim would be cut off too.
        cairo_rectangle(cr, -10, -5.5, 20, 4);
        fill(cr, 0xD94444);
        cairo_restore(cr);
        crown(cr);
        stroke(cr, palette::outline, 1.6);
        cairo_move_to(cr, -5.5, -15.5);
        cairo_line_to(cr, -5.5, -7.5);
        stroke(cr, palette::white, 1.4, 0.45);
        // The brim comes last and covers the crown's lower edge and part of the band.
        style::ellipse(cr, 0, 0.5, 14.5, 2.8);
        style::fillShaded(cr, 0x3A3440, -4, -1, 14, 1.6);
        cairo_restore(cr);
    };
    return look;
}

// The frog's own hands are off, because the guitar would cover them. They are painted again at the
// end of the front layer, on top of the instrument.
FrogLook guitar() {
    FrogLook look = normal();
    look.hands = false;
    look.front = [](cairo_t* cr, FrogFace) {
        cairo_save(cr);
        // The guitar is modelled upright with its neck towards negative y, then scaled to 82 %,
        // turned 1 radian (about 57 degrees) clockwise and moved into place. The end of the head
        // at (0, -44) comes out near (58.9, 33), close to the right edge, so a longer neck would
        // soon leave the picture. Line widths shrink by the same factor.
        cairo_translate(cr, 28.5, 52.5);
        cairo_rotate(cr, 1.0);
        cairo_scale(cr, 0.82, 0.82);
        // Neck and head.
        cairo_rectangle(cr, -2.3, -37, 4.6, 30);
        style::fillOutlined(cr, 0x8A5A2E, 1.8);
        style::roundedRect(cr, -3.4, -44, 6.8, 8, 1.8);
        style::fillOutlined(cr, 0x5E3A1C, 1.8);
        for (double y : {-41.5, -38.5}) {
            style::circle(cr, -4.6, y, 1.1);
            style::circle(cr, 4.6, y, 1.1);
        }
        style::fillOutlined(cr, 0xE9E2D0, 0.8);
        for (double y : {-31.0, -25.0, -19.0, -13.0}) {
            cairo_move_to(cr, -2.3, y);
            cairo_line_to(cr, 2.3, y);
        }
        stroke(cr, 0xD9C9A0, 0.9);
        // Body: two bouts joined into one outline.
        auto bouts = [](cairo_t* c) {
            style::circle(c, 0, -4.5, 7.4);
            style::circle(c, 0, 5.5, 9.5);
        };
        bouts(cr);
        // Stroking both circles first and filling them afterwards hides the inner half of the line
        // and the arcs inside the overlap. What remains is one outline 1.8 units wide round the
        // joined shape. The fill therefore has no outline of its own.
        stroke(cr, palette::outline, 3.6);
        bouts(cr);
        style::fillShaded(cr, 0xF0A24A, -1, 1, 12, 0);
        style::circle(cr, 0, -1.2, 3.1);
        style::fillOutlined(cr, 0x4A2E18, 1);
        cairo_rectangle(cr, -3.5, 7.6, 7, 2.2);
        fill(cr, 0x5E3A1C);
        // The strings go last, over the sound hole, the body and the frets, from the bridge at 8.6
        // up to the far end of the neck at -37.
        for (double x : {-1.2, 0.0, 1.2}) {
            cairo_move_to(cr, x, 8.6);
            cairo_line_to(cr, x, -37);
        }
        stroke(cr, 0xFFF6DA, 0.45);
        cairo_restore(cr);
        const FrogColours c = frogGreens();
        // The transform has been undone by now, so the hands are placed in picture coordinates at
        // full size, one over the body and one on the neck.
        paintFrogHand(cr, c, 27, 49.5, 0.9);
        paintFrogHand(cr, c, 47, 42.5, -0.5);
    };
    return look;
}

FrogLook cactus() {
    constexpr unsigned green = 0x5BAA62, spine = 0xFFF4D0;
    FrogLook look = dressed({green, 0xA2D9A0, 0x34733E, 0, green});
    look.belly = false;
    look.hands = false;
    // The arm is two overlapping rounded bars, a short level one and an upright one, which share a
    // lower edge at y 50.2 and so form an elbow. The level bar ends at x 16.5, about 3 px inside
    // the body's edge, so the arm joins the silhouette without a gap.
    auto arm = [](cairo_t* cr) {
        style::roundedRect(cr, 7.5, 45, 9, 5.2, 2.6);
        style::roundedRect(cr, 6.4, 34.5, 5.4, 15.7, 2.7);
    };
    auto mirrored = [arm](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, kSize, 0);
        cairo_scale(cr, -1, 1);
        arm(cr);
        cairo_restore(cr);
    };
    look.extraShape = {[arm](cairo_t* cr) { arm(cr); }, mirrored};
    look.skin = [](cairo_t* cr) {
        // The outer ribs bend away from the middle by 0.3 of their distance to it, and the middle
        // one stays straight. At x 25 the control points lie at 22.9, at x 39 they lie at 41.1.
        for (double x : {25.0, 32.0, 39.0}) {
            cairo_move_to(cr, x, 44);
            cairo_curve_to(cr, x + (x - 32) * 0.3, 50, x + (x - 32) * 0.3, 56, x, 61);
        }
        // These lines run down the middle of the upright arms: 9.1 is halfway between 6.4 and
        // 11.8, and 54.9 is 64 - 9.1. They show because the arms are part of the silhouette that
        // bounds the skin layer.
        cairo_move_to(cr, 9.1, 37);
        cairo_line_to(cr, 9.1, 48);
        cairo_move_to(cr, 54.9, 37);
        cairo_line_to(cr, 54.9, 48);
        stroke(cr, 0x8FCB8F, 1.2);
        const Pt spines[] = {{16, 43}, {21.5, 55}, {28.5, 50}, {35.5, 56.5}, {42.5, 50},  {48, 43},
                             {47.5, 55}, {9, 40}, {55, 40},   {26, 33.5},  {38, 33.5}, {17, 36}, {47, 36}};
        // Each spine is a small V whose point sits on the listed position, with both ends 1.2 px
        // above it.
        for (const Pt& s : spines) {
            cairo_move_to(cr, s.x - 1.2, s.y - 1.2);
            cairo_line_to(cr, s.x, s.y);
            cairo_line_to(cr, s.x + 1.2, s.y - 1.2);
        }
        stroke(cr, spine, 0.9);
    };
    look.front = [](cairo_t* cr, FrogFace) { flower(cr, 32, 20.5, 6, 2.9, 3.9, 0xF06A9B, palette::yellow, 0.3); };
    return look;
}

FrogLook watermelon() {
    FrogLook look = dressed({0x56A83E, 0x8FD06A, 0x2F6B24, 0, 0x56A83E});
    look.belly = false;
    look.skin = [](cairo_t* cr) {
        for (double x : {13.5, 22.5, 32.0, 41.5, 50.5}) {
            cairo_move_to(cr, x, 18);
            // Every 4 px the stripe switches sides: y 20 gives 5, which is odd, so x + 1.6, and y
            // 24 gives 6, so x - 1.6. The loop counts in whole numbers that a double holds
            // exactly, so the cast to int loses nothing. The stripes run past the body and are cut
            // to its silhouette.
            for (double y = 20; y <= 64; y += 4) cairo_line_to(cr, x + ((int(y) / 4) % 2 ? 1.6 : -1.6), y);
        }
        stroke(cr, 0x2E6E22, 2.3);
        // The slice is two ellipses, pale rind first and red flesh over it. The flesh is smaller
        // and sits 0.6 px lower, so the rind shows a little wider at the top.
        style::ellipse(cr, 32, 52, 13.8, 9.8);
        fill(cr, 0xF1F7D8);
        style::ellipse(cr, 32, 52.6, 12, 8.2);
        fill(cr, 0xF0524F);
        const Pt seeds[] = {{26, 48.8}, {32, 47.6}, {38, 48.8}, {23.5, 53.4}, {29, 52.8}, {35, 52.8},
                            {40.5, 53.4}, {27, 57.2}, {32, 57.8}, {37, 57.2}};
        for (const Pt& s : seeds) {
            // Seeds turn further the farther they are from the middle: the one at x 26 by -0.3
            // radians, the one at x 38 by +0.3, and those at x 32 not at all.
            ellipseAt(cr, s.x, s.y, 0.9, 1.5, (s.x - 32) * 0.05);
            fill(cr, 0x2B1D14);
        }
    };
    return look;
}

FrogLook western() {
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        // Bandana.
        auto scarf = [](cairo_t* c) {
            cairo_move_to(c, 16.5, 45.5);
            cairo_curve_to(c, 24, 49.5, 40, 49.5, 47.5, 45.5);
            cairo_line_to(c, 32, 58.5);
            cairo_close_path(c);
        };
        // Cloth, clipped dots and outline each need the scarf path again, as in the cupcake's
        // wrapper. The first fill has no outline, so that the dots cannot overpaint it.
        scarf(cr);
        style::fillShaded(cr, 0xD9443B, 32, 50, 12, 0);
        cairo_save(cr);
        scarf(cr);
        cairo_clip(cr);
        for (const Pt& d : {Pt{26, 49}, Pt{32, 50.5}, Pt{38, 49}, Pt{29, 54}, Pt{35, 54}, Pt{21, 47.5}, Pt{43, 47.5}}) {
            style::circle(cr, d.x, d.y, 0.9);
        }
        fill(cr, palette::white);
        cairo_restore(cr);
        scarf(cr);
        stroke(cr, palette::outline, 1.5);
        // Hat: crown with a dent, a band, and a brim curled up at the sides.
        cairo_save(cr);
        // The hat's origin is the middle of the crown's base, so the crown, band and brim can be
        // moved together by changing this one point.
        cairo_translate(cr, 32, 22.5);
        constexpr unsigned felt = 0xA8743E;
        cairo_move_to(cr, -9, 0);
        cairo_curve_to(cr, -9.5, -8, -7.5, -13.5, -4.2, -12.4);
        cairo_curve_to(cr, -2, -11, 2, -11, 4.2, -12.4);
        cairo_curve_to(cr, 7.5, -13.5, 9.5, -8, 9, 0);
        cairo_close_path(cr);
        style::fillShaded(cr, felt, -2, -7, 10, 1.6);
        cairo_move_to(cr, -8.9, -2.8);
        cairo_line_to(cr, 8.9, -2.8);
        stroke(cr, 0x5A3A22, 2.4);
        // The brim is painted over the foot of the crown and the lower edge of the band. Its tips
        // rise to -6, while its middle lies between about -2.1 and 0.4, which gives the curl at
        // the sides.
        cairo_move_to(cr, -18, -6);
        cairo_curve_to(cr, -15, 2.5, 15, 2.5, 18, -6);
        cairo_curve_to(cr, 15, -0.8, -15, -0.8, -18, -6);
        cairo_close_path(cr);
        style::fillShaded(cr, felt, -3, -3, 16, 1.6);
        cairo_restore(cr);
    };
    return look;
}

FrogLook businessman() {
    // Told apart from the plain frog at a glance: a dark suit right up to the
    // chin with a broad white collar, a bold red tie and a briefcase held out
    // at the side.
    FrogLook look = normal();
    look.belly = false;
    look.hands = false;
    // The layers of clothing are stacked as they are worn: suit, shirt, lapels, then the tie over
    // the place where both lapels meet at x 32.
    look.skin = [](cairo_t* cr) {
        constexpr unsigned suit = 0x2E3748;
        below(cr, 43.5, 1.2);
        fill(cr, suit);
        roundedPolygon(cr, {{24, 43.2}, {40, 43.2}, {32, 58}}, 0.8);
        fill(cr, palette::white);
        bothSides(cr, [](cairo_t* c) {
            roundedPolygon(c, {{21.5, 43.4}, {25.6, 43.4}, {32, 58.5}, {26.6, 51.5}, {23.2, 50.6}}, 0.5);
            style::fillOutlined(c, 0x1F2633, 0.9);
        });
        // Tie: knot and blade.
        roundedPolygon(cr, {{29.6, 43.6}, {34.4, 43.6}, {33.4, 47}, {30.6, 47}}, 0.5);
        style::fillOutlined(cr, 0xE53A2F, 1);
        roundedPolygon(cr, {{30.6, 47}, {33.4, 47}, {35.4, 55.6}, {32, 58.6}, {28.6, 55.6}}, 0.5);
        style::fillOutlined(cr, 0xE53A2F, 1);
        for (double y : {49.6, 53.0}) {
            cairo_move_to(cr, 30.2, y);
            cairo_line_to(cr, 34.2, y + 1.6);
        }
        stroke(cr, 0xF7D23E, 1.1);
    };
    look.front = [](cairo_t* cr, FrogFace) {
        // Hands in suit sleeves; the right one holds a briefcase.
        const FrogColours sleeve{0x2E3748, 0x4A5670, 0x1F2633, 0, frogGreens().feet};
        paintFrogHand(cr, sleeve, 18.5, 50.5, 0.5);
        style::roundedRect(cr, 45.5, 50.5, 13, 10, 1.8);
        style::fillVertical(cr, 0xA8703C, 0x7A4C26, 50.5, 60.5, 1.4);
        cairo_move_to(cr, 49, 50.5);
        cairo_line_to(cr, 49, 48.6);
        cairo_line_to(cr, 55, 48.6);
        cairo_line_to(cr, 55, 50.5);
        stroke(cr, palette::outline, 1.4);
        cairo_rectangle(cr, 45.5, 54.5, 13, 1.2);
        fill(cr, 0xF7D23E);
        // The hand is painted after the case and its handle, so it closes over the handle at y
        // 48.6. It uses the plain frog colours and not the sleeve colours.
        paintFrogHand(cr, frogGreens(), 50.5, 49.2, 0);
    };
    return look;
}

// The cape is behind the body and shows at the sides and below. Its straight upper edge at y 37 is
// left to the body to hide, and the two round clasps at 16.5 and 47.5 sit by its upper corners.
FrogLook hero() {
    FrogLook look = normal();
    look.behind = [](cairo_t* cr) {
        cairo_move_to(cr, 16, 37);
        cairo_curve_to(cr, 9, 45, 5.5, 54, 3.5, 62.5);
        cairo_curve_to(cr, 12, 60.5, 20, 63.5, 32, 62.5);
        cairo_curve_to(cr, 44, 63.5, 52, 60.5, 60.5, 62.5);
        cairo_curve_to(cr, 58.5, 54, 55, 45, 48, 37);
        cairo_close_path(cr);
        style::fillShaded(cr, palette::red, 32, 45, 26, 2);
    };
    look.front = [](cairo_t* cr, FrogFace) {
        roundedPolygon(cr, {{24, 45.8}, {40, 45.8}, {42.4, 49.6}, {32, 59.4}, {21.6, 49.6}}, 1.8);
        style::fillShaded(cr, palette::yellow, 32, 50, 10, 1.6);
        // The star is painted over the badge, so the two have to be moved together.
        style::star(cr, 32, 51.4, 5, 2.1);
        style::fillOutlined(cr, palette::red, 1.1);
        for (double x : {16.5, 47.5}) {
            style::circle(cr, x, 38.5, 2.2);
            style::fillShaded(cr, palette::yellow, x, 38.5, 2.2, 1.2);
        }
    };
    return look;
}

FrogLook ladybug() {
    FrogLook look = dressed({0xE8524A, 0xFFA196, 0xA82C26, 0, 0x3A3030});
    look.belly = false;
    look.skin = [](cairo_t* cr) {
        cairo_move_to(cr, 32, 46.5);
        cairo_line_to(cr, 32, 61);
        stroke(cr, 0x2B2424, 1.6);
        // The dots come in mirrored pairs whose x values add up to 64, such as 15.5 and 48.5. The
        // small ones beside the eyes end about 0.8 px short of the white of the eye; dots that
        // cross the body's edge are trimmed by the silhouette.
        const struct {
            double x, y, r;
        } dots[] = {{15.5, 46, 3.3}, {48.5, 46, 3.3}, {24.5, 55.5, 3.2}, {39.5, 55.5, 3.2},
                    {13.5, 30.5, 1.8}, {50.5, 30.5, 1.8}, {22.5, 47.5, 1.8}, {41.5, 47.5, 1.8}};
        for (const auto& d : dots) style::circle(cr, d.x, d.y, d.r);
        fill(cr, 0x2B2424);
    };
    look.front = [](cairo_t* cr, FrogFace) { antennae(cr, 0x2B2424, 0x2B2424); };
    return look;
}

// The wings are behind, the stripes are on the skin, and the feelers are the ladybug's antennae in
// another colour.
FrogLook bee() {
    constexpr unsigned black = 0x3A3030;
    FrogLook look = dressed({0xF7D23E, 0xFFF2A8, 0xD49A1A, 0, black});
    look.belly = false;
    look.behind = [](cairo_t* cr) {
        bothSides(cr, [](cairo_t* c) {
            ellipseAt(c, 11, 41.5, 6, 3.6, 0.35);
            ellipseAt(c, 10, 33, 8.5, 5, -0.45);
            // Both wings of a side are filled in one call, so the slight transparency is even and
            // does not build up where shapes meet. The path is kept for the outline.
            style::setColor(c, 0xEAF6FF, 0.9);
            cairo_fill_preserve(c);
            stroke(c, 0x6F9CC0, 1.4);
            cairo_move_to(c, 16, 36);
            cairo_line_to(c, 5.5, 31);
            stroke(c, 0x9CC0DA, 0.9);
        });
    };
    look.skin = [](cairo_t* cr) {
        // Each band is 4.4 px high and spans the whole picture width, leaving the silhouette to
        // trim it. The band from 46.5 ends at 50.9 and the next starts at 55, so about 4 px of
        // yellow remain between them. Both sag by some 1.65 px in the middle.
        for (double y : {46.5, 55.0}) {
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, 20, y + 2.2, 44, y + 2.2, kSize, y);
            cairo_line_to(cr, kSize, y + 4.4);
            cairo_curve_to(cr, 44, y + 6.6, 20, y + 6.6, 0, y + 4.4);
            cairo_close_path(cr);
        }
        fill(cr, black);
    };
    look.front = [](cairo_t* cr, FrogFace) { antennae(cr, black, black); };
    return look;
}

FrogLook hamburger() {
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        constexpr unsigned bun = 0xE7A654;
        // Bottom bun with a slice of cheese.
        roundedPolygon(cr, {{11, 54}, {53, 54}, {49, 58.5}, {32, 57}, {16, 58.8}}, 1);
        style::fillOutlined(cr, palette::yellow, 1.4);
        // The bun covers the cheese from y 56.2 down, leaving a strip of about 2 px in view above
        // it.
        style::roundedRect(cr, 10, 56.2, 44, 7.4, 3.6);
        style::fillShaded(cr, bun, 26, 58, 18, 1.8);
        // Lettuce under the top bun.
        cairo_move_to(cr, 10, 22.5);
        // Nine scallops of 44 / 9, about 4.9 px each, run from x 10 to 54 and hang down to about y
        // 26. The path closes in a straight line along y 22.5, and the top bun painted afterwards
        // hides that line and leaves only the frill showing.
        for (int i = 0; i < 9; ++i) {
            const double x0 = 10 + i * 44.0 / 9, x1 = x0 + 44.0 / 9;
            cairo_curve_to(cr, x0 + 1, 27.2, x1 - 1, 27.2, x1, 22.5);
        }
        cairo_close_path(cr);
        style::fillOutlined(cr, 0x7CC24A, 1.3);
        // Top bun with sesame seeds.
        cairo_move_to(cr, 10.5, 23.5);
        cairo_curve_to(cr, 10.5, 10, 20, 5, 32, 5);
        cairo_curve_to(cr, 44, 5, 53.5, 10, 53.5, 23.5);
        cairo_curve_to(cr, 40, 25.5, 24, 25.5, 10.5, 23.5);
        cairo_close_path(cr);
        style::fillShaded(cr, bun, 28, 12, 22, 1.8);
        const Pt seeds[] = {{22, 12}, {30, 9}, {38, 11.5}, {45, 15}, {26, 17}, {34, 15.5}, {18, 18}, {41, 19.5}};
        for (const Pt& s : seeds) {
            // The tilt grows with the distance from the middle, so the seeds seem to follow the
            // curve of the bun: the one at x 22 turns by -0.5 radians, the one at x 45 by 0.65.
            ellipseAt(cr, s.x, s.y, 1.4, 0.8, (s.x - 32) * 0.05);
            fill(cr, 0xFFF4D6);
        }
    };
    return look;
}

FrogLook partyMask() {
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        auto mask = [](cairo_t* c) {
            cairo_move_to(c, 11, 30);
            cairo_curve_to(c, 12, 23.5, 26, 22.5, 32, 27.5);
            cairo_curve_to(c, 38, 22.5, 52, 23.5, 53, 30);
            cairo_curve_to(c, 54, 36.5, 48, 40, 42, 39);
            cairo_curve_to(c, 37, 38.5, 34.5, 35.2, 32, 35.2);
            cairo_curve_to(c, 29.5, 35.2, 27, 38.5, 22, 39);
            cairo_curve_to(c, 16, 40, 10, 36.5, 11, 30);
            cairo_close_path(c);
            // The eye openings are part of the mask's own path. Under the even-odd rule used
            // below, a point inside both the outline and an ellipse counts as outside, so the face
            // shows through.
            style::ellipse(c, kEyeLX, kEyeY, 5.7, 5);
            style::ellipse(c, kEyeRX, kEyeY, 5.7, 5);
        };
        // Feather behind the right end.
        cairo_move_to(cr, 51, 28);
        cairo_curve_to(cr, 50, 21, 53, 13, 60, 9);
        cairo_curve_to(cr, 61, 16, 57, 24, 51, 28);
        cairo_close_path(cr);
        style::fillShaded(cr, palette::pink, 55, 18, 8, 1.3);
        cairo_move_to(cr, 51.5, 27);
        cairo_curve_to(cr, 53, 20, 56, 14, 59.5, 10);
        stroke(cr, 0xD9689A, 0.9);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        mask(cr);
        style::fillShaded(cr, palette::purple, 32, 30, 20, 1.6);
        // The fill rule is part of the context's state and would carry over into later drawing, so
        // it is set back to cairo's default as soon as the mask is filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (const Pt& g : {Pt{14, 29}, Pt{50, 29}, Pt{32, 31.5}, Pt{27, 25.5}, Pt{37, 25.5}}) {
            style::star(cr, g.x, g.y, 1.6, 0.7, 4);
        }
        fill(cr, palette::yellow);
    };
    return look;
}

// The fur is made of circles added to the silhouette, so outline and body colour follow the tufts.
// The look is assembled in loops that store one callback per tuft.
FrogLook fluffy() {
    FrogLook look = dressed({0xF6F0E8, 0xFFFFFF, 0xC9B8A6, 0xFBE0E6, 0xF6F0E8});
    // Tufts all round the body and over the eyes.
    for (int i = 0; i < 18; ++i) {
        // Eighteen steps of 20 degrees, shifted by about 6. With y pointing down, a negative sine
        // is the upper half. The two tests below leave eight tufts, four on each side: steps 0, 1,
        // 2 and 17 on the right, and 7 to 10 on the left.
        const double a = i * 2 * kPi / 18 + 0.1;
        if (std::sin(a) < -0.55) continue;  // the eye bumps cover the top
        if (std::sin(a) > 0.8) continue;    // and the feet the bottom
        const double x = kCentreX + (kBodyRx + 0.5) * std::cos(a), y = kBodyY + (kBodyRy + 0.2) * std::sin(a);
        // x and y are captured by value because they vanish at the end of each turn of the loop,
        // long before the tuft is drawn.
        look.extraShape.push_back([x, y](cairo_t* cr) { style::circle(cr, x, y, 3.3); });
    }
    for (double ex : {kEyeLX, kEyeRX}) {
        for (int i = 0; i < 6; ++i) {
            // Six tufts follow the upper half of each eye bump, from just past the left end to
            // just before the right end, about 33 degrees apart. Their centres lie on the bump's
            // edge, so roughly half of each circle sticks out.
            const double a = kPi + 0.15 + i * (kPi - 0.3) / 5;
            const double x = ex + kEyeBump * std::cos(a), y = kEyeY + kEyeBump * std::sin(a);
            look.extraShape.push_back([x, y](cairo_t* cr) { style::circle(cr, x, y, 2.5); });
        }
    }
    // These two fill the gap between the eye bumps, which end at x 28.5 and begin again at x 35.5.
    for (const Pt& t : {Pt{30, 29}, Pt{33.5, 28}}) {
        look.extraShape.push_back([t](cairo_t* cr) { style::circle(cr, t.x, t.y, 2.2); });
    }
    look.skin = [](cairo_t* cr) {
        // Curls of fur.
        for (const Pt& c : {Pt{17, 45}, Pt{47, 45}, Pt{22, 38}, Pt{42, 38}, Pt{16, 53}, Pt{48, 53}}) {
            // Starting a new subpath stops cairo from joining the end of the last curl to this one
            // with a straight line. The arc runs from the left over the top to the right, 216
            // degrees, and is open at the bottom.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, 1.8, kPi * 0.9, kPi * 2.1);
        }
        stroke(cr, 0xD8C8B6, 1.1);
    };
    return look;
}

FrogLook stripes() {
    // A white frog in bold navy stripes from head to toe, like a sailor's
    // jersey: a pattern skin that reads at any size.
    FrogLook look = dressed({0xFBFBF7, 0xFFFFFF, 0xC9CED8, 0, 0xFBFBF7});
    look.belly = false;
    look.skin = [](cairo_t* cr) {
        for (double y = 20; y < 64; y += 6) {
            // Of the stripes at 20, 26, 32 and so on up to 62, this drops the ones at 32 and 38,
            // where the eyes and mouth are. The limits depend on the 6 px step, so a change of
            // spacing needs a fresh look at them.
            if (y > 26 && y < 40) continue;  // keep the face clear
            cairo_move_to(cr, 0, y + 1.2);
            cairo_curve_to(cr, 18, y - 0.6, 46, y - 0.6, kSize, y + 1.2);
        }
        stroke(cr, 0x2B4A8C, 3);
        // The eye bumps get short bands of their own, above the eyes.
        for (double x : {kEyeLX, kEyeRX}) {
            cairo_move_to(cr, x - 5, 25.2);
            cairo_line_to(cr, x + 5, 25.2);
        }
        // At 1.8 px wide the band ends at y 26.1, just above the white of the eye, which begins at
        // 26.5.
        stroke(cr, 0x2B4A8C, 1.8);
    };
    return look;
}

FrogLook ribbon() {
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        constexpr unsigned bow = 0xF0647E;
        bothSides(cr, [](cairo_t* c) {
            cairo_move_to(c, 32, 16.5);
            cairo_curve_to(c, 26, 6, 14, 6.5, 15, 16.5);
            cairo_curve_to(c, 15, 26.5, 26, 26, 32, 16.5);
            cairo_close_path(c);
            style::fillShaded(c, bow, 22, 14, 10, 1.6);
            cairo_move_to(c, 29, 16.5);
            cairo_curve_to(c, 25, 12, 20, 12, 18.5, 15);
            stroke(c, 0xC94560, 1);
            style::circle(c, 19.8, 19.5, 1.1);
            style::circle(c, 23.5, 10.8, 1.1);
            fill(c, palette::white, 0.85);
        });
        // The knot is painted after both loops and covers the point at (32, 16.5) where they meet.
        style::roundedRect(cr, 28.6, 13, 6.8, 7.4, 2.6);
        style::fillShaded(cr, bow, 31, 15, 4, 1.5);
    };
    return look;
}

FrogLook astronaut() {
    FrogLook look = normal();
    // This entry colours hands and feet alike, so one change gives both gloves and boots, while
    // the head stays green.
    look.colours.feet = 0xE6EBF0;
    look.belly = false;
    look.skin = [](cairo_t* cr) {
        // The suit covers the body from about y 47.5 down; the control panel and its lights go on
        // top of it. The lights are filled one by one because each has its own colour.
        below(cr, 47.5, 1.5);
        fill(cr, 0xEEF1F4);
        style::roundedRect(cr, 26.5, 51, 11, 6.5, 1.5);
        style::fillOutlined(cr, 0xB8C2CC, 1);
        const unsigned lights[] = {palette::red, palette::yellow, palette::blue};
        for (int i = 0; i < 3; ++i) {
            style::circle(cr, 29 + i * 3, 54.2, 1.1);
            fill(cr, lights[i]);
        }
    };
    look.front = [](cairo_t* cr, FrogFace) {
        cairo_move_to(cr, 45.5, 17.5);
        cairo_line_to(cr, 49, 9.5);
        stroke(cr, palette::outline, 1.6);
        style::circle(cr, 49.3, 8.8, 2.2);
        style::fillShaded(cr, palette::red, 49.3, 8.8, 2.2, 1.2);
        // The bubble, its rim and its collar.
        style::circle(cr, 32, 35, 20.8);
        // The glass lies over the finished face, so it has to stay mostly transparent; at 0.3 the
        // eyes and mouth still show through.
        style::setColor(cr, palette::sky, 0.3);
        cairo_fill_preserve(cr);
        stroke(cr, palette::outline, 2);
        style::circle(cr, 32, 35, 19.3);
        stroke(cr, palette::white, 1, 0.7);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 32, 35, 16.5, kPi * 1.08, kPi * 1.42);
        stroke(cr, palette::white, 2.3, 0.85);
        style::circle(cr, 47, 24.5, 1.3);
        fill(cr, palette::white, 0.85);
        // The collar is painted last and covers the bottom of the bubble, which reaches down to 35
        // + 20.8 = 55.8, so the helmet seems to rest in it.
        style::roundedRect(cr, 15, 51.5, 34, 5.2, 2.6);
        style::fillShaded(cr, 0xB5BFC9, 28, 52, 16, 1.6);
    };
    return look;
}

FrogLook glasses() {
    // Big round glasses with thick red frames and tinted lenses, wider than
    // the eyes, so they read even at the smallest size.
    FrogLook look = normal();
    look.front = [](cairo_t* cr, FrogFace) {
        constexpr unsigned frame = 0xD8342C;
        constexpr double r = 8.4;
        for (double x : {kEyeLX, kEyeRX}) style::circle(cr, x, kEyeY, r);
        style::setColor(cr, 0x9ED8F0, 0.3);
        cairo_fill_preserve(cr);
        // The dark line is 4.4 px wide and the red one on the same circle 2.6, which leaves 0.9 px
        // of dark edge on either side. The circles are added again in between because the first
        // stroke uses up the path.
        stroke(cr, palette::outline, 4.4);
        for (double x : {kEyeLX, kEyeRX}) style::circle(cr, x, kEyeY, r);
        stroke(cr, frame, 2.6);
        auto bridge = [](cairo_t* c) {
            // The bridge and side arms start slightly inside the rings, so no gap shows at the
            // joints. The two widths used for them, 4 and 2.2, give the same 0.9 px edge as the
            // rings.
            cairo_move_to(c, kEyeLX + r - 0.5, kEyeY - 1.5);
            cairo_curve_to(c, 29.5, 27.8, 34.5, 27.8, kEyeRX - r + 0.5, kEyeY - 1.5);
            cairo_move_to(c, kEyeLX - r + 0.3, kEyeY - 1.2);
            cairo_line_to(c, 10.6, kEyeY - 2.6);
            cairo_move_to(c, kEyeRX + r - 0.3, kEyeY - 1.2);
            cairo_line_to(c, 53.4, kEyeY - 2.6);
        };
        bridge(cr);
        stroke(cr, palette::outline, 4);
        bridge(cr);
        stroke(cr, frame, 2.2);
        for (double x : {kEyeLX, kEyeRX}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, kEyeY, r - 2.4, kPi * 1.05, kPi * 1.4);
        }
        stroke(cr, palette::white, 1.4, 0.95);
    };
    return look;
}

FrogLook polkaDot() {
    FrogLook look = dressed({0x58A8E8, 0xB0DCFA, 0x2C6FB0, 0, 0x58A8E8});
    look.belly = false;
    look.skin = [](cairo_t* cr) {
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 8; ++col) {
                // Odd rows are shifted by 3.5 px, half the column spacing, which staggers the
                // dots. Rows run from y 23 to 60.2, and dots outside the body are cut off by the
                // silhouette.
                const double x = 10 + col * 7 + (row % 2) * 3.5, y = 23 + row * 6.2;
                // Scaling the distances by 12.5 and 7.5 turns an oval round the face into a unit
                // circle: the dot at (31, 35.4) gives about 0.13 and is skipped. The oval misses
                // the outer part of the eyes, so the next test covers them; the dot at (20.5,
                // 29.2) passes here but lies only 2.3 px from the left eye's centre.
                const double fx = (x - 32) / 12.5, fy = (y - 38) / 7.5;
                if (fx * fx + fy * fy < 1) continue;  // keep the face clear
                if (std::hypot(x - kEyeLX, y - kEyeY) < 6.5 || std::hypot(x - kEyeRX, y - kEyeY) < 6.5) continue;
                style::circle(cr, x, y, 2.3);
            }
        }
        fill(cr, palette::white);
    };
    return look;
}

// The built-in hands are off so that the right one can hold the magnifier. The left hand is put
// back in its usual place with the shared position constants.
FrogLook detective() {
    FrogLook look = normal();
    look.hands = false;
    look.front = [](cairo_t* cr, FrogFace) {
        constexpr unsigned tweed = 0xB58450, dark = 0x8A5E34;
        const FrogColours skin = frogGreens();
        paintFrogHand(cr, skin, kHandLX, kHandY, 0.35);
        // Magnifier in the right hand.
        tube(cr, [](cairo_t* c) {
            cairo_move_to(c, 51.5, 51);
            cairo_line_to(c, 56.5, 58);
        }, 0x6B4226, 2.4);
        // The lens follows the handle and covers its upper end. The glass is part transparent, and
        // the rim is a 4.2 px dark line under a 2 px gold one.
        style::circle(cr, 48.5, 46.5, 6);
        style::setColor(cr, palette::sky, 0.45);
        cairo_fill_preserve(cr);
        stroke(cr, palette::outline, 4.2);
        style::circle(cr, 48.5, 46.5, 6);
        stroke(cr, 0xE8B84A, 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 48.5, 46.5, 4, kPi * 1.05, kPi * 1.45);
        stroke(cr, palette::white, 1.2, 0.9);
        // The hand comes after the handle, near its middle, so it appears to grip it.
        paintFrogHand(cr, skin, 53.5, 55, -0.6);
        // Deerstalker: checked dome, front peak, ear flaps tied on top.
        auto dome = [](cairo_t* c) {
            cairo_move_to(c, 13.5, 24.5);
            cairo_curve_to(c, 13.5, 12, 22, 7.5, 32, 7.5);
            cairo_curve_to(c, 42, 7.5, 50.5, 12, 50.5, 24.5);
            cairo_curve_to(c, 40, 26, 24, 26, 13.5, 24.5);
            cairo_close_path(c);
        };
        dome(cr);
        style::fillShaded(cr, tweed, 28, 14, 20, 0);
        cairo_save(cr);
        dome(cr);
        cairo_clip(cr);
        // The checks run beyond the dome on all sides and are clipped to it. The upright lines
        // lean 2 px to follow the hat's tilt, and one translucent stroke draws the whole grid, so
        // crossings do not turn darker.
        for (double x = 16; x < 50; x += 5) {
            cairo_move_to(cr, x, 6);
            cairo_line_to(cr, x + 2, 27);
        }
        for (double y = 11; y < 26; y += 5) {
            cairo_move_to(cr, 12, y);
            cairo_line_to(cr, 52, y);
        }
        stroke(cr, dark, 1.1, 0.8);
        cairo_restore(cr);
        dome(cr);
        stroke(cr, palette::outline, 1.6);
        cairo_move_to(cr, 20, 24);
        cairo_curve_to(cr, 24, 29.5, 40, 29.5, 44, 24);
        cairo_curve_to(cr, 38, 25.8, 26, 25.8, 20, 24);
        cairo_close_path(cr);
        style::fillOutlined(cr, dark, 1.5);
        bothSides(cr, [](cairo_t* c) {
            ellipseAt(c, 29, 7.5, 2.6, 1.6, -0.4);
            style::fillOutlined(c, dark, 1.1);
        });
        // The button covers the spot where the two mirrored flaps meet at x 32.
        style::circle(cr, 32, 8, 1.5);
        style::fillOutlined(cr, dark, 1.1);
    };
    return look;
}

FrogLook angel() {
    FrogLook look = normal();
    look.behind = [](cairo_t* cr) {
        bothSides(cr, [](cairo_t* c) {
            // Folded a little closer to the back, so the tips stay in the picture.
            cairo_save(c);
            cairo_translate(c, 17, 0);
            // This narrows the wing about x 17, where it joins the back, so the root stays in
            // place while the tip moves in: x 1.5 becomes 17 - 0.84 * 15.5, about 4. The strokes
            // are drawn under the same scale and come out slightly thinner across.
            cairo_scale(c, 0.84, 1);
            cairo_translate(c, -17, 0);
            cairo_move_to(c, 17, 43);
            cairo_curve_to(c, 14, 36, 10, 27, 1.5, 20.5);
            cairo_curve_to(c, 0.5, 24, 1, 27, 2.6, 29);
            cairo_curve_to(c, 1.2, 31, 1.6, 34, 4, 35.5);
            cairo_curve_to(c, 3, 37.5, 4, 40.5, 7, 41);
            cairo_curve_to(c, 7, 43.5, 9, 45.5, 12, 45);
            cairo_close_path(c);
            style::fillShaded(c, palette::white, 9, 32, 14, 1.6);
            cairo_move_to(c, 13.5, 38.5);
            cairo_curve_to(c, 10, 37, 6.5, 33, 4.5, 29.5);
            cairo_move_to(c, 14.5, 42);
            cairo_curve_to(c, 11.5, 41.5, 9, 39.5, 7.5, 37);
            stroke(c, 0xB9CFE0, 1);
            cairo_restore(c);
        });
    };
    look.front = [](cairo_t* cr, FrogFace) {
        style::ellipse(cr, 32, 15, 10.5, 3.2);
        stroke(cr, palette::outline, 4.6);
        style::ellipse(cr, 32, 15, 10.5, 3.2);
        stroke(cr, palette::yellow, 2.6);
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 32, 15);
        cairo_scale(cr, 10.5, 3.2);
        cairo_arc(cr, 0, 0, 1, kPi * 1.1, kPi * 1.5);
        // The transform is undone before the stroke. The arc keeps its flattened shape, but the
        // pen stays round; stroking under the 10.5 by 3.2 scale would stretch the line and make it
        // far too thick.
        cairo_restore(cr);
        stroke(cr, 0xFFF6C0, 1.1);
    };
    return look;
}

FrogLook devil() {
    FrogLook look = normal();
    constexpr unsigned red = 0xE04A3C;
    // The wings are mirrored, while the tail is drawn once, on the right. Its pointed tip is
    // painted after the tube and covers the tube's end at (56, 37.5).
    look.behind = [](cairo_t* cr) {
        bothSides(cr, [](cairo_t* c) {
            cairo_move_to(c, 15, 36);
            cairo_curve_to(c, 11, 31, 7, 28, 3, 27.5);
            cairo_curve_to(c, 3.5, 32, 3, 36, 2.5, 40);
            cairo_curve_to(c, 5, 38.5, 7, 39.5, 7.5, 42);
            cairo_curve_to(c, 9.5, 40.5, 12, 41.5, 13, 44);
            cairo_close_path(c);
            style::fillShaded(c, 0x5B4470, 8, 34, 9, 1.6);
        });
        tube(cr, [](cairo_t* c) {
            cairo_move_to(c, 45, 57.5);
            cairo_curve_to(c, 55, 58, 60, 51, 57.5, 44);
            cairo_curve_to(c, 56.5, 41.5, 55.5, 40, 56, 37.5);
        }, red, 2.2);
        roundedPolygon(cr, {{56.6, 32.5}, {60.2, 39.6}, {56.2, 38.4}, {52.6, 40.2}}, 0.6);
        style::fillShaded(cr, red, 56.5, 37, 4, 1.4);
    };
    look.front = [](cairo_t* cr, FrogFace) {
        bothSides(cr, [](cairo_t* c) {
            // The horn's foot lies just inside the rim of the eye bump: its corners are about 7.2
            // px from the eye's centre, against a radius of 7.5. Being in the front layer, it is
            // not hidden by the head.
            cairo_move_to(c, 15.2, 27.2);
            cairo_curve_to(c, 13, 22.5, 13.6, 18.5, 16.6, 15);
            cairo_curve_to(c, 17.4, 19.5, 19.6, 22.2, 22.8, 24.6);
            cairo_curve_to(c, 20.5, 24.8, 17.6, 25.6, 15.2, 27.2);
            cairo_close_path(c);
            // The number repeats the value of `red`, so a change to the tail's colour has to be
            // made here as well if horns and tail are to match.
            style::fillShaded(c, 0xE04A3C, 17, 21, 6, 1.5);
        });
    };
    return look;
}

// The cloth is the body colour itself, and the frog's green appears only in the slit round the
// eyes. Mouth and cheeks are off, since the mask would cover them.
FrogLook ninja() {
    constexpr unsigned cloth = 0x3A3F5C;
    FrogLook look = dressed({cloth, 0x737BA3, 0x1E2133, 0, cloth});
    look.belly = false;
    look.mouth = false;
    look.skin = [](cairo_t* cr) {
        // The slit spans y 25.6 to 38, enough for the eyes, which reach from 26.5 to 36.5. Its
        // corner radius is half its height, and its ends run past the head, where the silhouette
        // trims them.
        style::roundedRect(cr, 10, 25.6, 44, 12.4, 6.2);
        style::setColor(cr, palette::frogGreen);
        cairo_fill_preserve(cr);
        stroke(cr, 0x1E2133, 1.4);
        cairo_move_to(cr, 25, 47);
        cairo_line_to(cr, 39, 57);
        cairo_move_to(cr, 39, 47);
        cairo_line_to(cr, 25, 57);
        stroke(cr, 0x2A2E45, 1.6);
    };
    look.front = [](cairo_t* cr, FrogFace) {
        constexpr unsigned band = 0xD9443B;
        // Knot tails fluttering off to the right.
        cairo_move_to(cr, 50, 22.5);
        cairo_curve_to(cr, 54, 19, 58, 18.5, 62, 16.5);
        cairo_curve_to(cr, 60.5, 20.5, 56.5, 23, 51, 24.5);
        cairo_close_path(cr);
        cairo_move_to(cr, 50.5, 24);
        cairo_curve_to(cr, 55, 25, 58.5, 27, 61.5, 30.5);
        cairo_curve_to(cr, 57, 30, 53.5, 28.5, 50, 26.5);
        cairo_close_path(cr);
        // Both knot tails are closed shapes in one path, filled together. The headband that
        // follows covers their inner ends near x 50.
        style::fillShaded(cr, band, 56, 23, 7, 1.4);
        cairo_move_to(cr, 12.8, 24.8);
        cairo_curve_to(cr, 22, 19.6, 42, 19.6, 51.2, 24.8);
        cairo_line_to(cr, 51, 21.4);
        cairo_curve_to(cr, 42, 16.4, 22, 16.4, 13, 21.4);
        cairo_close_path(cr);
        style::fillShaded(cr, band, 28, 18, 16, 1.5);
        style::roundedRect(cr, 27.5, 17.4, 9, 5, 1.4);
        style::fillShaded(cr, 0xC9D1D9, 30, 18, 5, 1.2);
        style::star(cr, 32, 19.9, 1.7, 0.7, 4);
        fill(cr, 0x6B7785);
    };
    return look;
}

}  // namespace

// Pairs each skin name with its look, building the whole list anew on each call. The names do not
// always match the functions, as with "Superman" for hero() and "Line" for stripes(), so search by
// both. A new costume needs its function above and a row here; the functions are kept in the same
// order as the rows.
std::vector<FrogCostume> frogCostumes() {
    return {
        {"Normal", normal()},         {"Flower", flowerSkin()},       {"Heart", heartSkin()},
        {"Cupcake", cupcake()},       {"Penguin", penguin()},         {"Cat", cat()},
        {"Beetle", beetle()},         {"Stag_beetle", stagBeetle()},  {"Pumpkin", pumpkin()},
        {"Kangaroo", kangaroo()},     {"Hat", topHat()},              {"Guitar", guitar()},
        {"Cactus", cactus()},         {"Watermelon", watermelon()},   {"Western", western()},
        {"Businessman", businessman()}, {"Superman", hero()},         {"Ladybug", ladybug()},
        {"Bee", bee()},               {"Hamburger", hamburger()},     {"Mask", partyMask()},
        {"Fluffy", fluffy()},         {"Line", stripes()},            {"Ribbon", ribbon()},
        {"Astronaut", astronaut()},   {"Glasses", glasses()},         {"Polka_dot", polkaDot()},
        {"Detective", detective()},   {"Angel", angel()},             {"Devil", devil()},
        {"Ninja", ninja()},
    };
}

}  // namespace art
