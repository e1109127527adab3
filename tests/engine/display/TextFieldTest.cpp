// Text fields: where the text lands in its box (alignment, text bounds),
// wrapping, shrinking to fit, auto-size, the baked glow, and re-rendering at
// the device scale only when something changed.

#include "RenderFixture.h"

#include "engine/display/TextField.h"

namespace {

using namespace display_test;
using eng::HAlign;
using eng::TextField;
using eng::VAlign;

// The rectangle of baked pixels with any alpha, in the field's local units.
struct Ink {
    int count = 0;
    // The extremes start inverted, so the first pixel found replaces all four. With no pixel found
    // they stay at 1e9 and -1e9 and mean nothing, so check count before using them.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// Bakes the field and scans the bitmap for alpha, then converts pixel positions to local units by
// taking off the margin and dividing by the scale. With a margin of 4 at scale 2, pixel column 10
// spans (10 - 4) / 2 = 3 to (11 - 4) / 2 = 3.5.
Ink inkOf(TextField& field, float scale = 1) {
    Ink ink;
    const auto& data = field.bake(scale);
    // A field that bakes to nothing gives a count of 0, which expectInside reports as a failure.
    if (!data) return ink;
    const float m = static_cast<float>(field.bakeMargin());
    for (int y = 0; y < data->height(); ++y) {
        for (int x = 0; x < data->width(); ++x) {
            // Any alpha above zero counts, so soft glyph edges and the faint rim of a glow belong
            // to the ink too.
            if ((data->pixel(x, y) >> 24) == 0) continue;
            ++ink.count;
            ink.left = std::min(ink.left, (x - m) / scale);
            // A pixel covers a whole cell, so its far edge is one further on than its index.
            ink.right = std::max(ink.right, (x + 1 - m) / scale);
            ink.top = std::min(ink.top, (y - m) / scale);
            ink.bottom = std::max(ink.bottom, (y + 1 - m) / scale);
        }
    }
    return ink;
}

void expectInside(const Ink& ink, const eng::Rectangle& r, const std::string& what) {
    // This check must come first: the inverted extremes of an empty Ink would pass all four
    // comparisons below. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_GT(ink.count, 0) << what;
    EXPECT_GE(ink.left, r.x) << what;
    EXPECT_GE(ink.top, r.y) << what;
    EXPECT_LE(ink.right, r.right()) << what;
    EXPECT_LE(ink.bottom, r.bottom()) << what;
}

TEST(TextField, AlignmentPlacesTheTextAndItsBoundsHoldTheInk) {
    struct Case {
        HAlign h;
        VAlign v;
    };
    // Three pairs use each horizontal and each vertical setting once; the two axes are not
    // crossed.
    const Case cases[] = {{HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Center},
                          {HAlign::Right, VAlign::Bottom}};
    const float W = 200, H = 80, G = TextField::GUTTER;
    for (const Case& c : cases) {
        TextField field(W, H, "Hello", "Kodomo", 24, 0x000000);
        field.setHAlign(c.h);
        field.setVAlign(c.v);
        const std::string what = "h" + std::to_string(static_cast<int>(c.h)) + " v" + std::to_string(static_cast<int>(c.v));
        const eng::Rectangle tb = field.textBounds();
        expectInside(inkOf(field), tb, what);
        EXPECT_GT(tb.width, 40) << what;
        EXPECT_GT(tb.height, 20) << what;
        switch (c.h) {
            case HAlign::Left: EXPECT_FLOAT_EQ(tb.x, G) << what; break;
            // Centred means equal gaps: text 60 wide in the 200 box would run from 70 to 130,
            // leaving 200 - 130 = 70 on the right. One unit of slack allows for rounding.
            case HAlign::Center: EXPECT_NEAR(tb.x, W - tb.right(), 1.0f) << what; break;
            case HAlign::Right: EXPECT_FLOAT_EQ(tb.right(), W - G) << what; break;
        }
        switch (c.v) {
            case VAlign::Top: EXPECT_FLOAT_EQ(tb.y, G) << what; break;
            case VAlign::Center: EXPECT_NEAR(tb.y, H - tb.bottom(), 1.0f) << what; break;
            case VAlign::Bottom: EXPECT_FLOAT_EQ(tb.bottom(), H - G) << what; break;
        }
    }
    // Centred ink has (nearly) equal margins left and right.
    TextField centred(W, H, "Hello", "Kodomo", 24);
    // No alignment is set on this field, so the check also depends on centring being the default.
    // The slack is wider than for the text bounds because glyphs do not fill their advance widths
    // evenly.
    const Ink ink = inkOf(centred);
    EXPECT_NEAR(ink.left, W - ink.right, 3.0f);
}

TEST(TextField, WrapsAtWordsAndBreaksWordsWiderThanTheBox) {
    TextField field(100, 200, "the quick brown fox jumps over the dog", "Kodomo", 16);
    field.setHAlign(HAlign::Left);
    EXPECT_GE(field.numLines(), 3);
    EXPECT_LE(field.textBounds().right(), 100 - TextField::GUTTER);
    expectInside(inkOf(field), {0, 0, 100, 200}, "wrapped");

    // There is no space to wrap at, so a second line can only come from a break inside the word.
    TextField word(60, 200, "Supercalifragilistic", "Kodomo", 16);
    EXPECT_GE(word.numLines(), 2);
    EXPECT_LE(word.textBounds().width, 60 - 2 * TextField::GUTTER);
}

TEST(TextField, AutoScaleShrinksTheFontUntilTheTextFits) {
    TextField fitting(128, 32, "Hi", "Kodomo", 20);
    fitting.setAutoScale(true);
    // Auto-scale only ever shrinks: text that already fits keeps the size it was given.
    EXPECT_FLOAT_EQ(fitting.effectiveFontSize(), 20);

    TextField shrunk(128, 32, "Stage 1234567890", "Kodomo", 24);
    shrunk.setAutoScale(true);
    EXPECT_LT(shrunk.effectiveFontSize(), 24);
    EXPECT_GT(shrunk.effectiveFontSize(), 4);
    const eng::Rectangle tb = shrunk.textBounds();
    EXPECT_GE(tb.x, 0);
    EXPECT_GE(tb.y, 0);
    EXPECT_LE(tb.right(), 128);
    EXPECT_LE(tb.bottom(), 32);
    expectInside(inkOf(shrunk), {0, 0, 128, 32}, "shrunk");

    // Without it the same text keeps its size and runs out of the box.
    TextField overflowing(128, 32, "Stage 1234567890", "Kodomo", 24);
    EXPECT_FLOAT_EQ(overflowing.effectiveFontSize(), 24);
    // The bounds are those of the laid-out text and are not cut to the box, so they can be used to
    // detect overflow.
    EXPECT_GT(overflowing.textBounds().height, 32);
}

TEST(TextField, AutoSizeGivesTheBoxTheTextsSize) {
    // The box starts at 0 x 0, so the sizes read below can only come from the text.
    TextField field(0, 0, "Initializing...", "Kodomo", 20);
    field.setAutoSize(eng::AutoSize::Both);
    const float w = field.boxWidth(), h = field.boxHeight();
    EXPECT_GT(w, 60);
    EXPECT_GT(h, 20);
    EXPECT_FLOAT_EQ(field.width(), w);
    expectInside(inkOf(field), {0, 0, w, h}, "auto-size");
    // A new text must be measured again. The longer string widens the box, while the equal height
    // shows that it still takes one line instead of wrapping at the old width.
    field.setText("Initializing... done");
    EXPECT_GT(field.boxWidth(), w);
    EXPECT_FLOAT_EQ(field.boxHeight(), h);
}

TEST(TextField, GlowSurroundsTheGlyphsWithItsColour) {
    // The two fields differ only in the filter, so any difference between their bitmaps is due to
    // the glow.
    TextField plain(200, 80, "Glow", "Kodomo", 32, 0x000000);
    TextField glowing(200, 80, "Glow", "Kodomo", 32, 0x000000);
    glowing.filter = std::make_shared<eng::GlowFilter>(0xFFFFFF, 1.0f, 6.0f, 6.0f, 100.0f);
    const Ink a = inkOf(plain), b = inkOf(glowing);
    EXPECT_GT(b.count, a.count * 3 / 2);
    EXPECT_LT(b.left, a.left - 2);    // the halo reaches beyond the glyphs
    EXPECT_GT(b.bottom, a.bottom + 2);
    // The bitmap needs room for the halo on every side, or it would be cut off at the box.
    EXPECT_GE(glowing.bakeMargin(), 6);

    // Where the plain text is fully inked the glyph colour stays; where it is
    // empty but next to the glyphs the glow is opaque white.
    const auto& pd = plain.bake(1);
    const auto& gd = glowing.bake(1);
    // The bitmaps have different margins, so the same point of the text lies further in where the
    // margin is larger. With margins of 2 and 8 the shift is 6, and plain pixel (10, 10) matches
    // glowing pixel (16, 16).
    const int shift = glowing.bakeMargin() - plain.bakeMargin();
    int solidInk = 0, haloNextToInk = 0;
    for (int y = 1; y + 1 < pd->height(); ++y) {
        for (int x = 1; x + 1 < pd->width(); ++x) {
            const std::uint32_t p = pd->pixel(x, y), g = gd->pixel(x + shift, y + shift);
            // Partly covered pixels match neither branch: there the glyph edge mixes with the glow
            // behind it and has no exact colour to expect.
            if ((p >> 24) == 255) {
                EXPECT_EQ(g, 0xFF000000u);
                ++solidInk;
            } else if ((p >> 24) == 0 && (pd->pixel(x + 2, y) >> 24) == 255) {
                EXPECT_EQ(g >> 24, 255u);
                EXPECT_EQ(g & 0xFFFFFF, 0xFFFFFFu);
                ++haloNextToInk;
            }
        }
    }
    // The checks above run only for pixels that qualify, so these totals keep the test from
    // passing without having compared anything.
    EXPECT_GT(solidInk, 20);
    EXPECT_GT(haloNextToInk, 5);
}

TEST(TextField, RendersCrispAtTheDeviceScaleAndOnlyWhenChanged) {
    RenderScene scene(2);
    auto field = std::make_shared<TextField>(100, 40, "Hi", "Kodomo", 20, 0xFF0000);
    field->setPosition(50, 60);
    scene.root->addChild(field);
    scene.render();
    EXPECT_FLOAT_EQ(field->bakedScale(), 2);
    // Asking for the scale of the last frame returns the bitmap already baked. Holding it here
    // also gives the later comparisons a fixed reference.
    const eng::TextureDataPtr baked = field->bake(2);
    ASSERT_NE(baked, nullptr);
    // The 100 unit box takes 200 pixels at scale 2. The margin is already in bitmap pixels, so it
    // is not multiplied by the scale.
    EXPECT_EQ(baked->width(), 200 + 2 * field->bakeMargin());

    // Red pixels only inside the text bounds (device = 2 x logical).
    const eng::Rectangle tb = field->textBounds();
    int inside = 0, outside = 0;
    // The scan covers logical 200 x 120, more than the field's own area of 50 to 150 by 60 to 100,
    // so ink drawn astray around it is counted as well.
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (red(scene.pixel(x, y)) < 64) continue;
            // Device pixels go back to field units: column 120 is 120 / 2 - 50 = 10. The half unit
            // of slack below equals one device pixel.
            const float lx = x / 2.0f - 50, ly = y / 2.0f - 60;
            (lx >= tb.x - 0.5f && lx <= tb.right() + 0.5f && ly >= tb.y - 0.5f && ly <= tb.bottom() + 0.5f)
                ? ++inside
                : ++outside;
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);

    scene.render();
    EXPECT_EQ(field->bake(2), baked);  // nothing changed: same bitmap
    field->setColor(0x00FF00);
    scene.render();
    EXPECT_NE(field->bake(2), baked);
    // The bake follows the product of all scales, here 2 x 0.5 = 1, and is brought up to date by
    // the next render.
    field->scaleX = field->scaleY = 0.5f;  // now one device pixel per unit
    scene.render();
    EXPECT_FLOAT_EQ(field->bakedScale(), 1);
}

}  // namespace
