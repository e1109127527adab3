// Pure geometry of the stage select: leaf places, the page snap, unlocking and
// the draw of the ad box's offer.

#include <gtest/gtest.h>

#include <set>

#include "app/Manager.h"
#include "scene/StagePages.h"

namespace {

TEST(StagePages, LeafPlaces) {
    struct Case {
        unsigned stage, page, column, row;
        float x, y;
    };
    // Worked for stage 44: 43 leaves come before it, 36 of them fill pages 0 to 2, and the 7 left
    // over give column 7 % 3 = 1 and row 7 / 3 = 2. So x = 3 * 480 + 105 + 134 = 1679 and y = 200
    // + 2 * 141 = 482.
    const Case cases[] = {
        {1, 0, 0, 0, 105, 200},  {2, 0, 1, 0, 239, 200},   {3, 0, 2, 0, 373, 200},  {4, 0, 0, 1, 105, 341},
        {12, 0, 2, 3, 373, 623}, {13, 1, 0, 0, 585, 200},  {24, 1, 2, 3, 853, 623}, {37, 3, 0, 0, 1545, 200},
        {44, 3, 1, 2, 1679, 482},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const LeafPlace p = leafPlace(c.stage);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.column, c.column);
        EXPECT_EQ(p.row, c.row);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

TEST(StagePages, FourPagesOfTwelveTwelveTwelveAndEight) {
    unsigned perPage[4] = {};
    std::set<std::pair<float, float>> places;
    for (unsigned n = 1; n <= Manager::MAX_STAGE; ++n) {
        const LeafPlace p = leafPlace(n);
        // Must stop the test on failure, since a page of 4 or more would write past the end of
        // perPage.
        ASSERT_LT(p.page, 4u);
        ++perPage[p.page];
        EXPECT_TRUE(places.insert({p.x, p.y}).second) << "two leaves on one place, stage " << n;
    }
    EXPECT_EQ(perPage[0], 12u);
    EXPECT_EQ(perPage[1], 12u);
    EXPECT_EQ(perPage[2], 12u);
    EXPECT_EQ(perPage[3], 8u);
}

TEST(StagePages, SnapSettlesOnTheNearerPageWithinBounds) {
    struct Case {
        float offset;
        unsigned page;
    };
    // An exact half stays on the lower page: -240 gives 0 and -720 gives 1, while -241 and -721
    // give the next. Offsets beyond either end are held to page 0 or 3.
    const Case cases[] = {
        {0, 0},     {-241, 1},  {-240, 0},    {100, 0},     {-1700, 3}, {-479, 1},
        {-480, 1},  {-720, 1},  {-721, 2},    {-1440, 3},   {-5000, 3}, {-960.5f, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(snapPage(c.offset), c.page) << c.offset;
    EXPECT_FLOAT_EQ(pageOffset(3), -1440);
}

TEST(StagePages, StageOneIsOpenAndClearingOneOpensTheNext) {
    const auto none = [](unsigned) { return false; };
    EXPECT_TRUE(isStageUnlocked(1, none));
    for (unsigned n = 2; n <= 44; ++n) EXPECT_FALSE(isStageUnlocked(n, none)) << n;
    // Only stage 5 (index 4) cleared: 6 opens, 5 itself stays closed.
    const auto fiveCleared = [](unsigned index) { return index == 4; };
    // The predicate takes a zero-based index, so stage n hangs on index n - 2: 6 asks for 4, 7 for
    // 5.
    EXPECT_TRUE(isStageUnlocked(6, fiveCleared));
    EXPECT_FALSE(isStageUnlocked(5, fiveCleared));
    EXPECT_FALSE(isStageUnlocked(7, fiveCleared));
}

TEST(StagePages, OfferDraw) {
    const auto titled = [](std::size_t) { return true; };
    EXPECT_FALSE(pickOffer(0, 0.5, titled));
    // The expected index is the draw times the count, rounded down: 4 * 0.49 = 1.96 gives 1.
    EXPECT_EQ(pickOffer(4, 0.0, titled), 0u);
    EXPECT_EQ(pickOffer(4, 0.49, titled), 1u);
    EXPECT_EQ(pickOffer(4, 0.99999, titled), 3u);
    EXPECT_EQ(pickOffer(3, 1.0, titled), 2u);  // a source that reaches 1 stays in range
    // The drawn offer has no title: no box, even when others have one.
    EXPECT_FALSE(pickOffer(4, 0.3, [](std::size_t i) { return i != 1; }));
}

}  // namespace
