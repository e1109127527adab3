// The shared fill matrix: where a fill's starting point falls in the tile.

#include <gtest/gtest.h>

#include "util/UVMatrix.h"

TEST(UVMatrix, TranslatesByThePlaceInTheTile) {
    struct Case {
        double x, y, width, height;
        float tx, ty;
    };
    const Case cases[] = {
        {250, 130, 100, 64, 0.5f, 0.03125f},
        {0, 0, 0, 0, 0, 0},          // the identity, with the tile kept from before
        {-30, 64, 0, 0, -0.3f, 0},   // the remainder keeps the sign of the dividend
        {100, 96, 0, 128, 0, 0.75f}, // a new height alone; the width stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const eng::Matrix& m = UVMatrix::getUV(c.x, c.y, c.width, c.height);
        EXPECT_FLOAT_EQ(m.a, 1);
        EXPECT_FLOAT_EQ(m.b, 0);
        EXPECT_FLOAT_EQ(m.c, 0);
        EXPECT_FLOAT_EQ(m.d, 1);
        EXPECT_NEAR(m.tx, c.tx, 1e-6f);
        EXPECT_NEAR(m.ty, c.ty, 1e-6f);
        EXPECT_EQ(&m, &UVMatrix::mat);  // always the same object
    }
    EXPECT_DOUBLE_EQ(UVMatrix::bmdWidth, 100);
    EXPECT_DOUBLE_EQ(UVMatrix::bmdHeight, 128);

    UVMatrix::setBitmapSize(0, 0);  // no tile: no translation rather than NaN
    EXPECT_FLOAT_EQ(UVMatrix::getUV(17, 5).tx, 0);
    UVMatrix::setBitmapSize(1, 1);
    UVMatrix::reset();
}
