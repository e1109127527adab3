// Fireworks on the global clock, advanced in frames of 1/30 s.

#include <gtest/gtest.h>

#include <memory>

#include "app/Manager.h"
#include "effect/FireWorks.h"

namespace {

class FireWorksTest : public ::testing::Test {
protected:
    void SetUp() override { Manager::Init(nullptr); }
    void TearDown() override { Manager::globalJuggler().purge(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Manager::globalJuggler().advanceTime(1.0 / 30);
    }
};

TEST_F(FireWorksTest, EachKindEndsOnItsOwnRingOnce) {
    struct Case {
        unsigned kind, rings;
        double end;  // seconds
    };
    const Case cases[] = {{1, 4, 1.6}, {2, 8, 2.3}, {3, 4, 1.6}, {4, 5, 1.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto fw = std::make_shared<FireWorks>(100, 50, 2, c.kind);
        EXPECT_EQ(fw->numChildren(), static_cast<int>(c.rings));
        EXPECT_FLOAT_EQ(fw->scaleX, 2);
        int calls = 0, calledAt = 0;
        fw->callBack = [&] {
            ++calls;
            EXPECT_EQ(fw->numChildren(), 0);  // the rings go first
        };
        // The first ring shows at full alpha from the first frame; the
        // second is still fading in.
        frames(1);
        EXPECT_FLOAT_EQ(fw->imgArr[0]->alpha, 1);
        EXPECT_LT(fw->imgArr[1]->alpha, 1);
        for (int f = 2; f <= 120 && calls == 0; ++f) {
            frames(1);
            calledAt = f;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(calledAt / 30.0, c.end, 1.5 / 30);
        frames(60);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(FireWorksTest, ARandomKindAndAnEarlyRemovalAreSafe) {
    for (int i = 0; i < 20; ++i) {
        auto fw = std::make_shared<FireWorks>(0, 0, 1);
        EXPECT_GE(fw->kind(), 1u);
        EXPECT_LE(fw->kind(), 4u);
    }
    Manager::globalJuggler().purge();
    // A firework dropped while its rings run takes its tweens with it.
    bool called = false;
    {
        auto fw = std::make_shared<FireWorks>(0, 0, 1, 2);
        fw->callBack = [&] { called = true; };
        frames(10);
    }
    frames(120);
    EXPECT_FALSE(called);
}

}  // namespace
