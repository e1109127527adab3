#include <gtest/gtest.h>

#include "app/Vibration.h"

// The desktop host has no vibrator; the game never vibrates either way.
TEST(VibrationTest, TheDesktopProbeFindsNoVibrator) {
    Vibration::isSupport = true;
    Vibration::Init();
    EXPECT_FALSE(Vibration::isSupport);
}
