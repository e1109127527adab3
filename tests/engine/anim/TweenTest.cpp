#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"

using eng::Transition;
using eng::Tween;

namespace {

// Records the callbacks of a tween as one text, with the value at each update.
struct Recorder {
    float value = 0;
    std::string log;

    void attach(Tween& t) {
        t.onStart = [this] { log += "S "; };
        t.onUpdate = [this] { log += std::to_string(static_cast<int>(value)) + " "; };
        t.onRepeat = [this] { log += "R "; };
        t.onComplete = [this] { log += "C "; };
    }
};

}  // namespace

TEST(TweenTest, ReadsStartValuesWhenItStartsAfterItsDelay) {
    Recorder r;
    auto t = Tween::create(&r.value, 1.0);
    t->animate(&r.value, 10).setDelay(0.5);
    r.attach(*t);

    t->advanceTime(0.25);
    r.value = 4;          // changed during the delay: the start value is read later
    t->advanceTime(0.25); // delay used up exactly: not started yet
    EXPECT_FALSE(t->isStarted());
    EXPECT_EQ(r.log, "");
    t->advanceTime(0.5);
    EXPECT_FLOAT_EQ(r.value, 7);  // 4 + (10 - 4) * 0.5
    EXPECT_DOUBLE_EQ(t->currentTime(), 0.5);
    EXPECT_DOUBLE_EQ(t->progress(), 0.5);
    t->advanceTime(0.75);  // past the end: the rest is dropped
    EXPECT_EQ(r.value, 10);
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(r.log, "S 7 10 C ");
    t->advanceTime(1);
    EXPECT_EQ(r.log, "S 7 10 C ");
}

TEST(TweenTest, RepeatsReverseWithRepeatDelayFrameByFrame) {
    // 1 s from 0 to 8, three cycles, ping-pong, 0.5 s between cycles: 4 s in all.
    Recorder r;
    auto t = Tween::create(&r.value, 1.0);
    t->animate(&r.value, 8).setRepeatCount(3).setReverse(true).setRepeatDelay(0.5);
    r.attach(*t);
    for (int frame = 0; frame < 20; ++frame) t->advanceTime(0.25);
    EXPECT_EQ(r.log, "S 2 4 6 8 R 6 4 2 0 R 2 4 6 8 C ");
    EXPECT_EQ(t->currentCycle(), 2);
}

TEST(TweenTest, OneLongAdvanceCarriesIntoRepeatsAsFramesWould) {
    Recorder r;
    auto t = Tween::create(&r.value, 1.0);
    t->animate(&r.value, 8).setRepeatCount(3).setReverse(true).setRepeatDelay(0.5);
    r.attach(*t);
    t->advanceTime(2.25);  // cycle 0, 0.5 s pause, then 0.75 s into the reversed cycle 1
    EXPECT_EQ(r.log, "S 8 R 2 ");
    EXPECT_EQ(t->currentCycle(), 1);
    EXPECT_DOUBLE_EQ(t->currentTime(), 0.75);
    t->advanceTime(100);
    EXPECT_EQ(r.log, "S 8 R 2 0 R 8 C ");
    EXPECT_TRUE(t->isComplete());

    // Forever: 10.5 s of a 1 s ping-pong ends half way up cycle 10, still running.
    float v = 0;
    int repeats = 0;
    auto forever = Tween::create(&v, 1.0);
    forever->animate(&v, 8).setRepeatCount(0).setReverse(true);
    forever->onRepeat = [&] { ++repeats; };
    forever->advanceTime(10.5);
    EXPECT_EQ(repeats, 10);
    EXPECT_EQ(forever->currentCycle(), 10);
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_FALSE(forever->isComplete());
}

TEST(TweenTest, ZeroLengthCyclesEndOncePerAdvance) {
    float v = 0;
    int repeats = 0;
    auto t = Tween::create(&v, 0.0);
    t->animate(&v, 1).setRepeatCount(0);
    t->onRepeat = [&] { ++repeats; };
    t->advanceTime(1.0 / 30);
    t->advanceTime(1.0 / 30);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(v, 1);
}

TEST(TweenTest, DisplayShortcutsAccessorsAndRounding) {
    eng::Quad q(10, 10);
    q.setPosition(10, 20);
    auto t = Tween::create(&q, 2.0, Transition::EaseOut);
    t->moveTo(110, -80).fadeTo(0).scaleTo(3).rotateTo(1);
    int accessed = 0;
    int written = -1;
    t->animate([&] { ++accessed; return 0.f; }, [&](float f) { written = static_cast<int>(f); }, 10);
    t->setRoundToInt(true);
    t->advanceTime(1);  // easeOut(0.5) = 0.875
    EXPECT_FLOAT_EQ(q.x, 98);   // 10 + 100 * 0.875 = 97.5, rounded
    EXPECT_FLOAT_EQ(q.y, -68);  // 20 - 100 * 0.875 = -67.5, rounded away from zero
    EXPECT_FLOAT_EQ(q.alpha, 0);
    EXPECT_FLOAT_EQ(q.scaleX, 3);
    EXPECT_FLOAT_EQ(q.scaleY, 3);
    EXPECT_FLOAT_EQ(q.rotation, 1);
    EXPECT_EQ(written, 9);  // 8.75
    EXPECT_EQ(accessed, 1); // read once, at the start

    int plain = 0;
    EXPECT_THROW(Tween::create(&plain, 1)->fadeTo(0), std::logic_error);
}

TEST(TweenTest, AnimatingAFieldAgainReplacesItsEnd) {
    float v = 0;
    auto t = Tween::create(&v, 1.0);
    t->animate(&v, 10).animate(&v, 20);
    t->advanceTime(0.5);
    EXPECT_FLOAT_EQ(v, 10);
}

TEST(TweenTest, ChainsThatWouldLoopAreRefused) {
    float v = 0;
    auto a = Tween::create(&v, 1), b = Tween::create(&v, 1);
    a->setNextTween(b);
    EXPECT_THROW(b->setNextTween(a), std::invalid_argument);
    EXPECT_THROW(a->setNextTween(a), std::invalid_argument);
    EXPECT_THROW(a->setRepeatCount(-1), std::invalid_argument);
}

TEST(TweenTest, StopsForGoodWhenItsDisplayObjectIsDestroyed) {
    // Held off any clock, so only the tween itself can notice.
    auto q = std::make_shared<eng::Quad>(10, 10);
    auto t = Tween::create(q.get(), 1.0);
    t->moveTo(100, 0);
    auto next = Tween::create(q.get(), 1.0);
    t->setNextTween(next);
    bool completed = false, updated = false;
    t->onComplete = [&] { completed = true; };
    t->onUpdate = [&] { updated = true; };
    q.reset();
    t->advanceTime(2);  // would write into the freed quad
    EXPECT_TRUE(t->isComplete());
    EXPECT_FALSE(updated);
    EXPECT_FALSE(completed);
    EXPECT_EQ(t->takeNext(), nullptr);

    // Destroyed by its own start callback: nothing is written afterwards.
    auto q2 = std::make_shared<eng::Quad>(10, 10);
    auto t2 = Tween::create(q2.get(), 1.0);
    t2->moveTo(100, 0);
    t2->onStart = [&] { q2.reset(); };
    t2->onComplete = [&] { completed = true; };
    t2->advanceTime(2);
    EXPECT_TRUE(t2->isComplete());
    EXPECT_FALSE(completed);
}
