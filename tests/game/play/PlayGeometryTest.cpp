// The pure geometry of stage play: the aim's power and angle, the shot
// impulse, the camera's follow and tour steps, the pan limits, the flick
// target and the forecast band.

#include <gtest/gtest.h>

#include <cmath>

#include "scene/PlayGeometry.h"

namespace {

constexpr double PI = play::PI;

TEST(PlayGeometry, PullGivesPowerAndAngleHeldWithin45DegreesOfUp) {
    struct Case {
        const char* what;
        eng::Point pull;
        double power, rad;
    } cases[] = {
        {"down 124 shoots straight up", {0, 124}, 124, 3 * PI / 2},
        {"down 200 is held to 124", {0, 200}, 124, 3 * PI / 2},
        {"right shoots up-left at 45 degrees", {100, 0}, 100, 5 * PI / 4},
        {"left shoots up-right at 45 degrees", {-100, 0}, 100, 7 * PI / 4},
        {"up-right shoots up-left", {70, -70}, std::hypot(70.0, 70.0), 5 * PI / 4},
        {"up-left shoots up-right", {-70, -70}, std::hypot(70.0, 70.0), 7 * PI / 4},
        {"down-left inside the range keeps its angle", {-50, 80}, std::hypot(50.0, 80.0), std::atan2(80.0, -50.0) + PI},
    };
    for (const Case& c : cases) {
        const play::Aim aim = play::aimFromPull(c.pull);
        EXPECT_NEAR(aim.power, c.power, 1e-4) << c.what;
        EXPECT_NEAR(aim.rad, c.rad, 1e-6) << c.what;
    }
    // Straight up lands on one of the two bounds.
    const double up = play::aimFromPull({0, -80}).rad;
    EXPECT_TRUE(std::fabs(up - 5 * PI / 4) < 1e-9 || std::fabs(up - 7 * PI / 4) < 1e-9);
}

TEST(PlayGeometry, FullPullStraightDownIsAnUpwardImpulseOfAbout0365) {
    const eng::Point j = play::shotImpulse(play::aimFromPull({0, 124}));
    EXPECT_NEAR(j.x, 0, 1e-6);
    EXPECT_NEAR(j.y, -124.0 / 34 * 0.1, 1e-6);
    EXPECT_NEAR(-j.y, 0.365, 0.001);
}

TEST(PlayGeometry, FollowStepIsLimitedTo96AndSnapsBelowATenth) {
    struct Case {
        double offset, target, gain, expected;
    } cases[] = {
        {0, 1000, 0.3, 96},      // 300 held to 96
        {0, -1000, 0.3, -96},
        {0, 100, 0.3, 30},
        {10, 10.2, 0.3, 10.2},   // a step of 0.06 lands
        {10, 10, 0.1, 10},       // no step
        {0, 1, 0.1, 0.1},        // a step of exactly 0.1 is taken
    };
    for (const Case& c : cases)
        EXPECT_NEAR(play::followStep(c.offset, c.target, c.gain), c.expected, 1e-9)
            << c.offset << " -> " << c.target;
}

TEST(PlayGeometry, TourStepSnapsBelowOnePixel) {
    EXPECT_DOUBLE_EQ(play::tourStep(0, 1000), 96);
    EXPECT_DOUBLE_EQ(play::tourStep(0, 100), 30);
    EXPECT_DOUBLE_EQ(play::tourStep(0, 3), 3);   // 0.9 lands
    EXPECT_DOUBLE_EQ(play::tourStep(0, 4), 1.2);  // 1.2 is taken
}

TEST(PlayGeometry, PanIsHeldToTheStageWithTheScreenCentreOnItsEdge) {
    // A 480 x 800 stage pans over 480 horizontally and 800 vertically.
    EXPECT_EQ(play::clampToStage({1000, 1000}, 480, 800), eng::Point(240, 400));
    EXPECT_EQ(play::clampToStage({-1000, -1000}, 480, 800), eng::Point(-240, -400));
    EXPECT_EQ(play::clampToStage({10, -20}, 480, 800), eng::Point(10, -20));
}

TEST(PlayGeometry, FlickTargetLiesTheSquareOfThePanStepOverTenBeyondTheOldestSample) {
    // Samples 30 apart: 90 beyond the oldest, in the direction of the pan.
    const eng::Point t = play::flickTarget({100, 50}, {130, 50});
    EXPECT_NEAR(t.x, 190, 1e-4);
    EXPECT_NEAR(t.y, 50, 1e-4);
    const eng::Point d = play::flickTarget({0, 0}, {0, -30});
    EXPECT_NEAR(d.y, -90, 1e-4);
}

TEST(PlayGeometry, SteeringTakesTheSideOfTheTouch) {
    EXPECT_DOUBLE_EQ(play::steerFor(239.9), -0.0625);
    EXPECT_DOUBLE_EQ(play::steerFor(240), 0.0625);
}

TEST(PlayGeometry, BandHas19SegmentsNarrowingByATenthAndDarkening) {
    std::vector<eng::Point> samples;
    for (int k = 0; k < 22; ++k) samples.emplace_back(10.0f * k, -5.0f * k);
    const auto band = play::forecastBand(samples);
    ASSERT_EQ(band.size(), 19u);
    EXPECT_DOUBLE_EQ(band.front().halfWidthFrom, 16);  // s1
    EXPECT_DOUBLE_EQ(band.front().halfWidthTo, 16);    // s2
    EXPECT_NEAR(band[1].halfWidthTo, 14.4, 1e-9);      // s3
    EXPECT_NEAR(band.back().halfWidthTo, 16 * std::pow(0.9, 18), 1e-9);  // s20, about 2.4
    EXPECT_NEAR(band.back().halfWidthTo, 2.4, 0.05);
    EXPECT_DOUBLE_EQ(band.front().alpha, 0.5);
    EXPECT_NEAR(band.back().alpha, 0.5 + 18 * 0.5 / 22, 1e-9);
    // Corners stand across the line: A and C either side of s1, at the half-width.
    const play::BandSegment& first = band.front();
    EXPECT_NEAR((first.a - samples[1]).length(), 16, 1e-3);
    EXPECT_NEAR((first.c - samples[1]).length(), 16, 1e-3);
    EXPECT_NEAR(((first.a + first.c) * 0.5f - samples[1]).length(), 0, 1e-3);
    // The pointer at s21 points along the flight (up-right here).
    const double r = play::pointerRotation(samples);
    EXPECT_NEAR(std::sin(r - PI / 2), std::sin(std::atan2(-5.0, 10.0)), 1e-6);
}

}  // namespace
