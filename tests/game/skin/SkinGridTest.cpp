// The skin screen's pure rules: tile places on pages of 3 x 4, the last
// pages, the snap of a released grid, the drag clamp, the slots offered by
// the progress mark and the tiles the star total opens.

#include <gtest/gtest.h>

#include <cmath>

#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "scene/SkinGrid.h"

namespace {

TEST(SkinGrid, TilesSitOnPagesOfThreeByFour) {
    struct Case {
        unsigned index;
        float shift;
        unsigned page, column, row;
        float x, y;
    };
    const float top = 800.0f / 3 - 32;
    const Case cases[] = {
        {0, 32, 0, 0, 0, 136, top},                 // first skin (64 wide) or effect
        {2, 32, 0, 2, 0, 344, top},
        {11, 32, 0, 2, 3, 344, top + 384},          // last of page 0
        {12, 32, 1, 0, 0, 616, top},                // first of page 1
        {20, 32, 1, 2, 2, 824, top + 256},
        {30, 32, 2, 0, 2, 1096, top + 256},         // last skin
        {18, 32, 1, 0, 2, 616, top + 256},          // last effect
        {4, skinTileShift(100), 0, 1, 1, 233, top + 128},  // a wide skin picture shifts by a quarter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const TilePlace p = tilePlace(c.index, c.shift);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.column, c.column);
        EXPECT_EQ(p.row, c.row);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
    EXPECT_NEAR(top, 234.67, 0.01);
    EXPECT_FLOAT_EQ(skinTileShift(64), 32);
    EXPECT_FLOAT_EQ(skinTileShift(48), 24);
    EXPECT_FLOAT_EQ(skinTileShift(80), 20);
}

TEST(SkinGrid, SkinsHaveThreePagesAndEffectsTwo) {
    EXPECT_EQ(lastPage(Embed::SKIN_COUNT), 2u);
    EXPECT_EQ(lastPage(EmbedEF::EFFECT_COUNT), 1u);
    const unsigned pages[][2] = {{0, 0}, {1, 0}, {12, 0}, {13, 1}, {24, 1}, {25, 2}};
    for (const auto& p : pages) EXPECT_EQ(lastPage(p[0]), p[1]) << p[0];
    // Tiles a page: 12, 12, 7 and 12, 7.
    unsigned skinPages[3] = {}, effectPages[2] = {};
    for (unsigned i = 0; i < Embed::SKIN_COUNT; ++i) ++skinPages[tilePlace(i, 32).page];
    for (unsigned i = 0; i < EmbedEF::EFFECT_COUNT; ++i) ++effectPages[tilePlace(i, 32).page];
    EXPECT_EQ(skinPages[0], 12u);
    EXPECT_EQ(skinPages[1], 12u);
    EXPECT_EQ(skinPages[2], 7u);
    EXPECT_EQ(effectPages[0], 12u);
    EXPECT_EQ(effectPages[1], 7u);
}

TEST(SkinGrid, AReleasedGridGoesOnOnceMovedHalfAPage) {
    struct Case {
        float offset;
        unsigned last, page;
    };
    const Case cases[] = {
        {0, 2, 0},    {-239, 2, 0},  {-240, 2, 1},  {-480, 2, 1},  {-719, 2, 1},
        {-720, 2, 2}, {-1200, 2, 2}, {240, 2, 0},   {100, 2, 0},   {-720, 1, 1},
        {-5000, 1, 1}, {-240, 1, 1}, {-239, 1, 0},  {NAN, 2, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(skinSnapPage(c.offset, c.last), c.page) << c.offset << " last " << c.last;
}

TEST(SkinGrid, ADragStopsHalfAPageBeyondEitherEnd) {
    struct Case {
        float offset;
        unsigned last;
        float kept;
    };
    const Case cases[] = {
        {300, 2, 240}, {240, 2, 240}, {-600, 2, -600}, {-1200, 2, -1200}, {-1300, 2, -1200},
        {-720, 1, -720}, {-800, 1, -720}, {500, 1, 240},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(clampGridOffset(c.offset, c.last), c.kept) << c.offset;
    EXPECT_FLOAT_EQ(gridOffset(2), -960);
}

TEST(SkinGrid, TheProgressMarkOffersFrogSlots) {
    const unsigned cases[][2] = {{0, 1}, {35, 1}, {36, 2}, {43, 2}, {54, 2}, {55, 3}, {64, 3}, {65, 4}, {79, 4},
                                 {80, 4}, {1000, 4}};
    for (const auto& c : cases) EXPECT_EQ(slotsShown(c[0], Embed::FrogCount, 4), c[1]) << c[0];
    EXPECT_EQ(slotsShown(70, Embed::FrogCount, 2), 2u);  // never more than there are slots
}

TEST(SkinGrid, TheStarTotalOpensTilesUpToItsLimit) {
    struct Case {
        unsigned stars, skins, effects;  // open tiles of each grid, all from the first
    };
    const Case cases[] = {{0, 1, 1}, {24, 7, 6}, {65, 17, 19}, {132, 31, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        for (unsigned i = 0; i < Embed::SKIN_COUNT; ++i)
            EXPECT_EQ(isTileUnlocked(c.stars, Embed::StarLimit[i]), i < c.skins) << "skin " << i;
        for (unsigned i = 0; i < EmbedEF::EFFECT_COUNT; ++i)
            EXPECT_EQ(isTileUnlocked(c.stars, EmbedEF::StarLimit[i]), i < c.effects) << "effect " << i;
    }
}

}  // namespace
