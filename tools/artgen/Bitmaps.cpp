// The loose bitmaps: crate faces (tbox), terrain patterns (block), wall
// patterns (wall), the moving bar's fill and the catalogued spares. Every one
// of them is a repeating fill, so each tiles seamlessly: flat grounds, motifs
// drawn through style::tiled, and grids whose pitch divides the tile.

#include "Art.h"
#include "Rng.h"
#include "Style.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace art;
using namespace art::style;

// Paints square repeating patterns with cairo and gathers them into one atlas spec. Each look is a
// function that stacks layers on the context it is given, the base colour first and the finer
// marks above it. Motifs that may cross an edge go through style::tiled, while bricks, planks,
// checks, stripes and strata make their edges meet by their own arithmetic. Random layers take a
// fixed seed, so that a look keeps its layout from run to run. The looks are wrapped as Picture
// entries by tile(), collected by bitmaps(), and handed over through the Family object at the end.
void ground(cairo_t* cr, unsigned c) {
    setColor(cr, c);
    cairo_paint(cr);
}

// Scattered soft dots (grain, speckles).
void speckles(cairo_t* cr, int w, int h, std::uint32_t seed, int count, unsigned c, double alpha, double rMin,
              double rMax) {
    // The positions are drawn before tiled is called, not inside the callback, so the callback
    // paints the same dots however many times it is run. Drawing from rng inside it would break
    // the match at the edges.
    Rng rng(seed);
    struct Dot {
        double x, y, r;
    };
    std::vector<Dot> dots;
    // The braces evaluate left to right, so each dot takes x, y and radius from the generator in
    // that order. Reordering the fields would rearrange the look of every caller.
    for (int i = 0; i < count; ++i) dots.push_back({rng.range(0, w), rng.range(0, h), rng.range(rMin, rMax)});
    tiled(cr, w, h, [&](cairo_t* c2) {
        for (const Dot& d : dots) circle(c2, d.x, d.y, d.r);
        // All the dots form one path and are filled once, so overlapping translucent dots do not
        // become denser where they meet.
        setColor(c2, c, alpha);
        cairo_fill(c2);
    });
}

// Scattered outlined pebbles.
void pebbles(cairo_t* cr, int w, int h, std::uint32_t seed, int count, unsigned c, double rMin, double rMax,
             double outline = 1.6) {
    Rng rng(seed);
    struct Stone {
        double x, y, rx, ry, turn;
        unsigned color;
    };
    std::vector<Stone> stones;
    for (int i = 0; i < count; ++i) {
        // The radius is drawn first because both half-axes depend on it: with r = 10 the stone is
        // 10 by 6 to 9, and then turned by up to half a circle, which covers all the directions an
        // ellipse can have.
        const double r = rng.range(rMin, rMax);
        stones.push_back({rng.range(0, w), rng.range(0, h), r, r * rng.range(0.6, 0.9), rng.range(0, kPi),
                          mix(c, rng.next() < 0.5 ? 0xFFFFFF : 0x000000, rng.range(0, 0.18))});
    }
    tiled(cr, w, h, [&](cairo_t* c2) {
        for (const Stone& s : stones) {
            cairo_save(c2);
            cairo_translate(c2, s.x, s.y);
            cairo_rotate(c2, s.turn);
            ellipse(c2, 0, 0, s.rx, s.ry);
            // Cairo's path is not part of the saved state, so the turned ellipse survives this
            // restore. It must come before the fill, since the shading below is given in tile
            // coordinates (s.x, s.y), not in the stone's own.
            cairo_restore(c2);
            fillShaded(c2, s.color, s.x, s.y, s.rx, outline, darker(s.color, 0.45));
        }
    });
}

// Running-bond bricks: `rows` rows of `cols` bricks, every other row offset by
// half a brick; both divide the tile, so the pattern repeats.
void bricks(cairo_t* cr, int w, int h, int rows, int cols, unsigned brick, unsigned mortar, std::uint32_t seed,
            double round = 3) {
    // This covers the entire tile, so layers meant to show must be added after bricks, as the dots
    // are on the sixth crate. What stays visible between the bricks is the mortar.
    ground(cr, mortar);
    Rng rng(seed);
    // The shift by half a brick follows the parity of the row, so `rows` must be even. With an odd
    // number, the last row and the first row of the next tile would both be unshifted.
    const double bw = double(w) / cols;
    const double bh = double(h) / rows;
    // Half the gap is taken from each side of a brick, so neighbours stand 3 px apart, also across
    // the tile's edge.
    const double gap = 3;
    // One tone per brick; a brick cut by the tile edge keeps its tone on both sides.
    std::vector<unsigned> tones(static_cast<size_t>(rows * cols));
    for (unsigned& t : tones) t = mix(brick, rng.next() < 0.5 ? 0xFFFFFF : 0x000000, rng.range(0, 0.12));
    for (int r = 0; r < rows; ++r) {
        // The range runs one brick past each side because odd rows are shifted. With w = 128 and 4
        // columns, a brick is 32 wide; in an odd row c = -1 spans -16 to 16 and c = 3 spans 112 to
        // 144, two halves of the same brick.
        for (int c = -1; c <= cols; ++c) {
            const double x = c * bw + (r % 2) * bw / 2;
            // Adding cols before the remainder keeps the index from going negative: with 4
            // columns, c = -1 gives 3 and c = 4 gives 0.
            const unsigned tone = tones[static_cast<size_t>(r * cols + (c + cols) % cols)];
            roundedRect(cr, x + gap / 2, r * bh + gap / 2, bw - gap, bh - gap, round);
            fillVertical(cr, lighter(tone, 0.12), darker(tone, 0.08), r * bh, (r + 1) * bh, 0);
            // A faint highlight just under the brick's top edge, inset 3 px at both ends. Its
            // width is bw - 9, so bricks must be wider than 9 px; a 32 px brick gets 23.
            cairo_rectangle(cr, x + gap / 2 + 3, r * bh + gap / 2 + 2, bw - gap - 6, 2.5);
            setColor(cr, palette::white, 0.18);
            cairo_fill(cr);
        }
    }
}

// Horizontal planks with seams and nail heads. The planks are offset by half
// a plank, so the tile's edges cut through boards, not along a seam.
void planks(cairo_t* cr, int w, int h, int rows, unsigned wood, std::uint32_t seed, bool vertical = false) {
    cairo_save(cr);
    if (vertical) {
        // Together with the quarter turn this maps (x, y) to (w - y, x), so boards laid out left
        // to right run down the tile. The translation needs the original width and so must come
        // before the swap.
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, kPi / 2);
        std::swap(w, h);
    }
    ground(cr, wood);
    Rng rng(seed);
    const double ph = double(h) / rows;
    struct Board {
        unsigned tone;
        double joint;
        double phase[2];
    };
    // Each board's random values are fixed here because the board cut by the tile's edge is
    // painted twice and must look the same both times.
    std::vector<Board> boards;
    for (int r = 0; r < rows; ++r)
        boards.push_back({mix(wood, rng.next() < 0.5 ? 0xFFFFFF : 0x000000, rng.range(0.02, 0.12)),
                          std::floor(rng.range(0.15, 0.8) * w), {rng.range(0, 2 * kPi), rng.range(0, 2 * kPi)}});
    // Row -1 and the last row are the same board. With h = 64 and 4 rows, a board is 16 high: row
    // -1 covers -8 to 8 and row 3 covers 56 to 72, so the top edge shows its lower half and the
    // bottom edge its upper half.
    for (int r = -1; r < rows; ++r) {
        const Board& b = boards[static_cast<size_t>((r + rows) % rows)];
        const double y = r * ph + ph / 2;
        cairo_rectangle(cr, 0, y, w, ph);
        setColor(cr, b.tone);
        cairo_fill(cr);
        // Grain: waves whose period divides the tile width.
        setColor(cr, darker(wood, 0.25), 0.45);
        cairo_set_line_width(cr, 1.3);
        for (int g = 1; g < 3; ++g) {
            const double gy = y + ph * g / 3;
            const double phase = b.phase[g - 1];
            cairo_move_to(cr, 0, gy + 1.5 * std::sin(phase));
            // The wave makes two whole turns over w, so its height at x = w equals that at x = 0.
            // The step of 4 must divide w for the line to reach the edge, as it does for 64 and
            // 128.
            for (int x = 4; x <= w; x += 4) cairo_line_to(cr, x, gy + 1.5 * std::sin(phase + 2 * kPi * x / w * 2));
            cairo_stroke(cr);
        }
        // Seam at the board's top; one butt joint per board.
        cairo_rectangle(cr, 0, y, w, 2);
        setColor(cr, darker(wood, 0.45));
        cairo_fill(cr);
        // The joint lies between 15 and 80 percent of the width. At w = 64 that is 9 to 51, so the
        // nails at -5 and +7 stay between 4 and 58 and are not cut by the sides.
        cairo_rectangle(cr, b.joint, y, 2, ph);
        cairo_fill(cr);
        for (double nx : {b.joint - 5, b.joint + 7}) {
            circle(cr, nx, y + ph / 2, 1.6);
            setColor(cr, 0x5B4A3C);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Rounded checks of two tones.
void checks(cairo_t* cr, int w, int h, int n, unsigned a, unsigned b) {
    ground(cr, a);
    // n must be even, or two checks of the same tone would meet at the tile's edges. With w = 128
    // and n = 4 the cells are 32 px, each check being 30 px after the 1 px inset, with corners of
    // 6.4.
    const double s = double(w) / n;
    for (int j = 0; j < n; ++j)
        for (int i = (j % 2); i < n; i += 2) {
            roundedRect(cr, i * s + 1, j * s * h / w + 1, s - 2, s * h / w - 2, s * 0.2);
            setColor(cr, b);
            cairo_fill(cr);
        }
}

// A regular grid of dots, every other row offset.
void dots(cairo_t* cr, int w, int h, int n, double r, unsigned c, double alpha) {
    // n must be even so that shifted and unshifted rows keep alternating across the edge. In a
    // shifted row the last dot falls on the edge itself: with w = 64 and n = 4 the centres are 16,
    // 32, 48 and 64, hence the use of tiled.
    const double s = double(w) / n;
    tiled(cr, w, h, [&](cairo_t* c2) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) circle(c2, i * s + s / 2 + (j % 2) * s / 2, j * s * h / w + s / 2, r);
        setColor(c2, c, alpha);
        cairo_fill(c2);
    });
}

// Diagonal stripes; the period divides the tile, so they meet at the edges.
void stripes(cairo_t* cr, int w, int h, int count, unsigned c, double alpha, double share = 0.5) {
    // Each stripe moves left by h on its way down, so h must be a whole number of periods for top
    // and bottom to meet. Square tiles give this: at 64 px with 2 stripes the period is 32, and
    // the shift is two periods.
    const double p = double(w) / count;
    // The stripes start beyond the right edge as well, because they lean left. At 64 px with count
    // 2, the one with i = 3 starts at 96 on top and reaches 32 at the bottom, filling the lower
    // right corner.
    for (int i = -count; i <= count * 2; ++i) {
        cairo_move_to(cr, i * p, 0);
        cairo_line_to(cr, i * p + p * share, 0);
        cairo_line_to(cr, i * p + p * share - h, h);
        cairo_line_to(cr, i * p - h, h);
        cairo_close_path(cr);
    }
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// Wavy strata whose waves repeat across the tile.
void strata(cairo_t* cr, int w, int h, int bands, unsigned c, double alpha, std::uint32_t seed) {
    Rng rng(seed);
    for (int b = 0; b < bands; ++b) {
        // Bands are centred in their share of the height, so they stay clear of top and bottom and
        // need no tiled. With 5 bands in 128 px the first lies at 12.8, while wave and half the
        // line width reach at most about 7.5.
        const double y = (b + 0.5) * h / bands;
        const double amp = rng.range(2, 5);
        const double phase = rng.range(0, 2 * kPi);
        // The number of waves must be whole, or the line would jump where one tile's right edge
        // meets the next one's left.
        const int waves = 1 + rng.below(2);
        cairo_move_to(cr, 0, y + amp * std::sin(phase));
        for (int x = 2; x <= w; x += 2) cairo_line_to(cr, x, y + amp * std::sin(phase + 2 * kPi * waves * x / w));
        setColor(cr, c, alpha);
        cairo_set_line_width(cr, rng.range(2.5, 5));
        cairo_stroke(cr);
    }
}

// Little leaves scattered over the tile.
void leaves(cairo_t* cr, int w, int h, std::uint32_t seed, int count, unsigned c) {
    Rng rng(seed);
    struct Leaf {
        double x, y, turn, size;
        unsigned color;
    };
    std::vector<Leaf> list;
    for (int i = 0; i < count; ++i)
        list.push_back({rng.range(0, w), rng.range(0, h), rng.range(0, 2 * kPi), rng.range(8, 13),
                        mix(c, rng.next() < 0.5 ? 0xFFFFFF : 0x000000, rng.range(0, 0.2))});
    tiled(cr, w, h, [&](cairo_t* c2) {
        for (const Leaf& l : list) {
            cairo_save(c2);
            cairo_translate(c2, l.x, l.y);
            cairo_rotate(c2, l.turn);
            // The leaf is drawn about its own centre, with size as half its length, so sizes of 8
            // to 13 give leaves 16 to 26 long. Two mirrored curves make the pointed outline.
            cairo_move_to(c2, -l.size, 0);
            cairo_curve_to(c2, -l.size * 0.4, -l.size * 0.6, l.size * 0.4, -l.size * 0.6, l.size, 0);
            cairo_curve_to(c2, l.size * 0.4, l.size * 0.6, -l.size * 0.4, l.size * 0.6, -l.size, 0);
            cairo_close_path(c2);
            setColor(c2, l.color);
            // The path is kept for the outline. The stroke below then consumes it, so that the
            // midrib starts from an empty path and takes over the same colour and line width.
            cairo_fill_preserve(c2);
            setColor(c2, darker(l.color, 0.35));
            cairo_set_line_width(c2, 1.2);
            cairo_stroke(c2);
            cairo_move_to(c2, -l.size * 0.8, 0);
            cairo_line_to(c2, l.size * 0.8, 0);
            cairo_stroke(c2);
            cairo_restore(c2);
        }
    });
}

// Sparkling four-point glints (snow, ice, crystal).
void glints(cairo_t* cr, int w, int h, std::uint32_t seed, int count, double alpha) {
    Rng rng(seed);
    struct G {
        double x, y, r;
    };
    std::vector<G> list;
    for (int i = 0; i < count; ++i) list.push_back({rng.range(0, w), rng.range(0, h), rng.range(2.5, 5)});
    tiled(cr, w, h, [&](cairo_t* c2) {
        // The inner radius of 0.3 of the outer makes the points thin. One path and one fill keep
        // overlapping glints equally bright.
        for (const G& g : list) star(c2, g.x, g.y, g.r, g.r * 0.3, 4);
        setColor(c2, palette::white, alpha);
        cairo_fill(c2);
    });
}

// Concentric rings round scattered centres (wood cross-cuts).
void rings(cairo_t* cr, int w, int h, std::uint32_t seed, unsigned c) {
    Rng rng(seed);
    struct R {
        double x, y, r;
    };
    std::vector<R> list;
    for (int i = 0; i < 5; ++i) list.push_back({rng.range(0, w), rng.range(0, h), rng.range(18, 30)});
    tiled(cr, w, h, [&](cairo_t* c2) {
        // Discs are painted complete with their rings, one after another, so a later cross-cut
        // hides the part of an earlier one that it overlaps.
        for (const R& r : list) {
            circle(c2, r.x, r.y, r.r);
            fillShaded(c2, lighter(c, 0.25), r.x, r.y, r.r, 2.2, darker(c, 0.45));
            // k takes the values 0.3, 0.55 and 0.8, which gives three rings inside the rim; a disc
            // of radius 20 has them at 6, 11 and 16.
            for (double k = 0.3; k < 1; k += 0.25) {
                circle(c2, r.x, r.y, r.r * k);
                setColor(c2, darker(c, 0.3), 0.6);
                cairo_set_line_width(c2, 1.2);
                cairo_stroke(c2);
            }
        }
    });
}

// Overlapping round blobs (hedges, moss, bubbles).
void blobs(cairo_t* cr, int w, int h, std::uint32_t seed, int count, unsigned c, double rMin, double rMax) {
    Rng rng(seed);
    struct B {
        double x, y, r;
        unsigned color;
    };
    std::vector<B> list;
    for (int i = 0; i < count; ++i)
        list.push_back({rng.range(0, w), rng.range(0, h), rng.range(rMin, rMax),
                        mix(c, rng.next() < 0.5 ? 0xFFFFFF : 0x000000, rng.range(0, 0.15))});
    tiled(cr, w, h, [&](cairo_t* c2) {
        for (const B& b : list) {
            circle(c2, b.x, b.y, b.r);
            // The outline comes from the base colour c, not from the blob's own tone, so the whole
            // mass shares one edge colour. Pebbles differ here and darken each stone's own tone.
            fillShaded(c2, b.color, b.x, b.y, b.r, 1.6, darker(c, 0.4));
        }
    });
}

using Pattern = std::function<void(cairo_t*, int, int)>;

// The final true sets the flag that says the picture repeats, on which the contact sheet shows it
// 2 x 2. Only patterns whose opposite edges match should be made through here.
Picture tile(const std::string& name, int size, Pattern draw) { return {name, size, size, std::move(draw), true}; }

// --- the crate faces (64 px): planks and painted boards
std::vector<Picture> crates() {
    std::vector<Picture> out;
    // The position in the array decides the name: index 0 becomes tbox1. Inserting a look in the
    // middle would give every later name a different picture, and the size here must agree with
    // the loop's bound.
    const Pattern looks[10] = {
        [](cairo_t* cr, int w, int h) { planks(cr, w, h, 4, 0xD9A86A, 11); },
        [](cairo_t* cr, int w, int h) { planks(cr, w, h, 4, 0xB2713E, 12); },
        [](cairo_t* cr, int w, int h) { planks(cr, w, h, 4, 0xD8604F, 13); },
        [](cairo_t* cr, int w, int h) { planks(cr, w, h, 4, 0x5C9BD8, 14); },
        [](cairo_t* cr, int w, int h) { planks(cr, w, h, 4, 0x7FBF4D, 15, true); },
        [](cairo_t* cr, int w, int h) {
            ground(cr, 0x98A3AE);
            bricks(cr, w, h, 2, 2, 0xA9B4BF, 0x6B7580, 16, 4);
            dots(cr, w, h, 4, 1.8, 0x4E5762, 0.7);
        },
        [](cairo_t* cr, int w, int h) {
            ground(cr, 0xC9A27A);
            stripes(cr, w, h, 2, 0xB08A62, 0.55, 0.35);
            speckles(cr, w, h, 17, 40, 0x8E6B48, 0.35, 0.6, 1.2);
        },
        [](cairo_t* cr, int w, int h) { checks(cr, w, h, 4, 0xA77BD0, 0xC39BE6); },
        [](cairo_t* cr, int w, int h) {
            ground(cr, palette::yellow);
            stripes(cr, w, h, 2, palette::orange, 0.7, 0.4);
        },
        [](cairo_t* cr, int w, int h) {
            ground(cr, palette::pink);
            dots(cr, w, h, 4, 4.5, palette::white, 0.85);
        },
    };
    for (int i = 0; i < 10; ++i) out.push_back(tile("tbox" + std::to_string(i + 1), 64, looks[i]));
    return out;
}

// --- the terrain patterns (128 px): grounds a frog lands on
std::vector<Picture> terrain() {
    std::vector<Picture> out;
    const Pattern looks[21] = {
        [](cairo_t* cr, int w, int h) {  // 1 garden soil
            ground(cr, 0xB07A48);
            speckles(cr, w, h, 101, 120, 0x7A4E2A, 0.45, 0.8, 2.2);
            pebbles(cr, w, h, 102, 9, 0xC9B59A, 3, 6);
        },
        [](cairo_t* cr, int w, int h) {  // 2 dark loam with stones
            ground(cr, 0x7E5A3C);
            speckles(cr, w, h, 103, 90, 0x5A3C24, 0.5, 1, 2.5);
            pebbles(cr, w, h, 104, 7, 0xA39B90, 5, 10);
        },
        [](cairo_t* cr, int w, int h) {  // 3 beach sand with shells
            ground(cr, 0xEBCB8B);
            speckles(cr, w, h, 105, 160, 0xC9A263, 0.5, 0.6, 1.6);
            // The second layer has a seed of its own. With the first one's seed its dots would
            // take the same x and y and land on top of the brown grains.
            speckles(cr, w, h, 106, 30, 0xFFFFFF, 0.6, 1, 2.2);
            pebbles(cr, w, h, 107, 5, 0xF4B8A8, 3, 5);
        },
        [](cairo_t* cr, int w, int h) {  // 4 cobbles
            ground(cr, 0x7D776F);
            bricks(cr, w, h, 4, 3, 0xA8A299, 0x6A645D, 108, 10);
        },
        [](cairo_t* cr, int w, int h) {  // 5 red bricks
            bricks(cr, w, h, 8, 4, 0xC8624A, 0xE6D5BE, 109);
        },
        [](cairo_t* cr, int w, int h) {  // 6 mossy stones
            ground(cr, 0x6E8A4A);
            pebbles(cr, w, h, 110, 10, 0x9A9A8A, 9, 16, 2);
            // Painted after the stones so that the moss lies over them.
            blobs(cr, w, h, 111, 10, 0x7FAF4A, 4, 8);
        },
        [](cairo_t* cr, int w, int h) {  // 7 clay strata
            ground(cr, 0xD98B5A);
            strata(cr, w, h, 5, 0xB4653A, 0.7, 112);
            speckles(cr, w, h, 113, 60, 0xF2B88E, 0.5, 0.8, 1.8);
        },
        [](cairo_t* cr, int w, int h) {  // 8 log ends
            ground(cr, 0x8C5E34);
            rings(cr, w, h, 114, 0xC8935A);
        },
        [](cairo_t* cr, int w, int h) {  // 9 packed snow
            ground(cr, 0xE6F2F8);
            blobs(cr, w, h, 115, 14, 0xF4FAFD, 10, 18);
            glints(cr, w, h, 116, 14, 0.95);
        },
        [](cairo_t* cr, int w, int h) {  // 10 biscuit
            ground(cr, 0xC98A4B);
            dots(cr, w, h, 4, 3.5, 0x8E5A2C, 0.8);
            speckles(cr, w, h, 117, 40, 0xE3B27A, 0.6, 0.8, 1.6);
        },
        [](cairo_t* cr, int w, int h) {  // 11 crystal rock
            ground(cr, 0x7B6A9E);
            pebbles(cr, w, h, 118, 8, 0xA990D8, 6, 12);
            glints(cr, w, h, 119, 10, 0.8);
        },
        [](cairo_t* cr, int w, int h) {  // 12 two-tone checks
            checks(cr, w, h, 4, 0xA4714A, 0xB88460);
            speckles(cr, w, h, 120, 50, 0x7A4E2A, 0.35, 0.8, 1.8);
        },
        [](cairo_t* cr, int w, int h) {  // 13 leaf litter
            ground(cr, 0x8A6A3E);
            leaves(cr, w, h, 121, 26, 0xC9862E);
            leaves(cr, w, h, 122, 12, 0x8FB04A);
        },
        [](cairo_t* cr, int w, int h) {  // 14 bubbly cheese
            ground(cr, 0xF2C14E);
            blobs(cr, w, h, 123, 12, 0xE0A93A, 5, 11);
        },
        [](cairo_t* cr, int w, int h) {  // 15 teal polka stone
            ground(cr, 0x4E9C97);
            dots(cr, w, h, 4, 7, 0x7CC4BE, 0.9);
            speckles(cr, w, h, 124, 40, 0x2F6E6A, 0.4, 0.8, 1.6);
        },
        // 16 to 21: spares that no stage draws.
        [](cairo_t* cr, int w, int h) { planks(cr, w, h, 8, 0xC8935A, 125); },
        [](cairo_t* cr, int w, int h) { checks(cr, w, h, 8, 0xF59AC0, 0xFBD3E4); },
        [](cairo_t* cr, int w, int h) {
            ground(cr, 0x6DB33F);
            leaves(cr, w, h, 126, 30, 0x8FD04F);
        },
        [](cairo_t* cr, int w, int h) { bricks(cr, w, h, 8, 4, 0x9FA6AE, 0x5E656C, 127); },
        [](cairo_t* cr, int w, int h) {
            ground(cr, 0x5A6E8C);
            glints(cr, w, h, 128, 20, 0.9);
        },
        [](cairo_t* cr, int w, int h) {
            ground(cr, 0xFBF4D0);
            stripes(cr, w, h, 4, 0xF5A03A, 0.6, 0.3);
        },
    };
    for (int i = 0; i < 21; ++i) out.push_back(tile("block" + std::to_string(i + 1), 128, looks[i]));
    // These two have fixed names and stand apart from the numbered looks, so adding to the array
    // does not affect them.
    out.push_back(tile("ice", 128, [](cairo_t* cr, int w, int h) {
        ground(cr, 0xBFE6F5);
        strata(cr, w, h, 4, 0xFFFFFF, 0.45, 129);
        glints(cr, w, h, 130, 12, 0.95);
    }));
    out.push_back(tile("StoneBlock", 128, [](cairo_t* cr, int w, int h) {
        bricks(cr, w, h, 2, 2, 0x9FA0A0, 0x6E6F6F, 131, 8);
    }));
    return out;
}

// --- the wall patterns (128 px): the quieter surround of the stage
std::vector<Picture> walls() {
    std::vector<Picture> out;
    const Pattern looks[6] = {
        [](cairo_t* cr, int w, int h) {  // deep earth
            ground(cr, 0x5E4630);
            speckles(cr, w, h, 201, 100, 0x3F2E1F, 0.5, 1, 2.6);
            pebbles(cr, w, h, 202, 6, 0x7C6A58, 5, 9);
        },
        [](cairo_t* cr, int w, int h) { bricks(cr, w, h, 4, 2, 0x8B8F94, 0x5C6065, 203, 6); },  // grey blocks
        [](cairo_t* cr, int w, int h) { planks(cr, w, h, 4, 0x8A6040, 204, true); },            // board wall
        [](cairo_t* cr, int w, int h) {                                                          // hedge
            ground(cr, 0x3E7A36);
            blobs(cr, w, h, 205, 22, 0x4E9A40, 9, 16);
        },
        [](cairo_t* cr, int w, int h) { checks(cr, w, h, 4, 0x4D6C8A, 0x5A7C9C); },  // blue tiles
        [](cairo_t* cr, int w, int h) {                                               // boulders
            ground(cr, 0x6B5A4A);
            pebbles(cr, w, h, 206, 9, 0x8E7C6A, 12, 20, 2.2);
        },
    };
    for (int i = 0; i < 6; ++i) out.push_back(tile("wall" + std::to_string(i + 1), 128, looks[i]));
    return out;
}

AtlasSpec bitmaps() {
    AtlasSpec a{"", {}};
    // The three functions share one signature, so their addresses form a plain list. Each is
    // called once, and the pictures are moved out of its temporary result in the order crates,
    // terrain, walls.
    for (auto* group : {&crates, &terrain, &walls})
        for (Picture& p : (*group)()) a.pictures.push_back(std::move(p));
    // The moving bar: warning stripes, 45 degrees, two to the tile.
    a.pictures.push_back(tile("MoveBar", 64, [](cairo_t* cr, int w, int h) {
        ground(cr, palette::yellow);
        // The period is 32 px, of which 0.45, or 14.4 px, is dark; the yellow ground shows in the
        // rest.
        stripes(cr, w, h, 2, 0x4A4038, 0.85, 0.45);
    }));
    // Nothing asks for this one; it stands in for a missing picture.
    a.pictures.push_back(tile("NoImageBmd", 64, [](cairo_t* cr, int w, int h) {
        checks(cr, w, h, 4, 0xE0E0E0, 0xC4C4C4);
    }));
    return a;
}

// A namespace-scope object, constructed during static initialization. It passes on a function, so
// the specs are built when that function is called, and drawing waits further, for each picture's
// own function.
const Family family("bitmaps", [] { return std::vector<AtlasSpec>{bitmaps()}; });

}  // namespace
