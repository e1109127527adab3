#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Timer.h"

using eng::Timer;

namespace {

// Drives the timers as the headless host does: clock time = frames / 30,
// counted on from wherever earlier tests left the clock.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = Timer::now() + 100;
        Timer::advanceAll(base_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Timer::advanceAll(base_ + ++frame_ / 30.0);
    }
    void jump(double seconds) {
        base_ += seconds;
        Timer::advanceAll(base_ + frame_ / 30.0);
    }

    double base_ = 0;
    int frame_ = 0;
};

}  // namespace

TEST_F(TimerTest, OnceFiresOnTheFrameItsDelayEndsThenCompletes) {
    Timer t(0.5, 1);
    std::vector<int> log;  // frame of each firing, -frame for the completion
    t.onTimer = [&](int count) { log.push_back(frame_ * 10 + count); };
    t.onComplete = [&] { log.push_back(-frame_); };
    t.start();
    frames(14);
    EXPECT_TRUE(log.empty());
    frames(1);  // 15 frames of 1/30 s make the 0.5 s
    EXPECT_EQ(log, (std::vector<int>{151, -15}));
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 1);
    frames(30);
    EXPECT_EQ(log.size(), 2u);

    t.start();  // a completed timer starts a new run
    frames(15);
    EXPECT_EQ(t.currentCount(), 1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TimerTest, RepeatingFiresOncePerPeriodCatchingUpAfterLongFrames) {
    Timer t(0.1, 0);
    int fired = 0;
    t.setOnTimer([&] { ++fired; });
    t.start();
    frames(30);  // every third frame
    EXPECT_EQ(fired, 10);
    jump(0.35);  // one long frame covers three periods
    EXPECT_EQ(fired, 13);
    jump(100);  // a stall: at most MAX_CATCH_UP firings, then the rhythm starts anew
    EXPECT_EQ(fired, 13 + Timer::MAX_CATCH_UP);
    frames(2);
    EXPECT_EQ(fired, 23);
    frames(1);
    EXPECT_EQ(fired, 24);
    EXPECT_TRUE(t.running());

    Timer three(1.0, 3);
    int completions = 0;
    three.onComplete = [&] { ++completions; };
    three.start();
    jump(10);
    EXPECT_EQ(three.currentCount(), 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, StopAndResetInsideItsOwnCallback) {
    Timer t(0.1, 0);
    bool completed = false;
    t.onTimer = [&](int count) { if (count == 2) t.stop(); };
    t.onComplete = [&] { completed = true; };
    t.start();
    jump(1);  // ten periods due, but it stops at the second
    EXPECT_EQ(t.currentCount(), 2);
    EXPECT_FALSE(t.running());
    EXPECT_FALSE(completed);

    t.onTimer = [&](int) { t.reset(); };
    t.start();
    frames(3);
    EXPECT_EQ(t.currentCount(), 0);
    EXPECT_FALSE(t.running());
}

TEST_F(TimerTest, DestroyedOrMadeInsideACallback) {
    auto self = std::make_unique<Timer>(0.1, 0);
    auto victim = std::make_unique<Timer>(0.1, 0);  // later in the list, due in the same call
    int selfFired = 0, victimFired = 0, bornFired = 0;
    std::unique_ptr<Timer> born;
    self->onTimer = [&](int) {
        ++selfFired;
        self.reset();    // destroys the running timer and this very callback's owner
        victim.reset();
        born = std::make_unique<Timer>(0.0, 1);
        born->setOnTimer([&] { ++bornFired; });
        born->start();
    };
    victim->setOnTimer([&] { ++victimFired; });
    self->start();
    victim->start();
    jump(1);
    EXPECT_EQ(selfFired, 1);
    EXPECT_EQ(victimFired, 0);
    EXPECT_EQ(bornFired, 0);  // made in this call: fires in a later one
    frames(1);
    EXPECT_EQ(bornFired, 1);
}

TEST_F(TimerTest, KeepsItsTimeLeftWhenTheHostClockStartsAnew) {
    Timer t(0.5, 1);
    t.start();
    frames(6);  // 0.2 s gone
    Timer::advanceAll(0.0);
    Timer::advanceAll(0.29);
    EXPECT_EQ(t.currentCount(), 0);
    Timer::advanceAll(0.3);
    EXPECT_EQ(t.currentCount(), 1);
}
