#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using eng::Juggler;
using eng::JugglerPtr;
using eng::Tween;

TEST(JugglerTest, AddingTwiceChangesNothing) {
    Juggler j;
    float v = 0;
    auto t = Tween::create(&v, 1.0);
    t->animate(&v, 10);
    j.add(t);
    j.add(t);
    EXPECT_EQ(j.size(), 1u);
    j.advanceTime(0.5);
    EXPECT_FLOAT_EQ(v, 5);  // advanced once, not twice
}

TEST(JugglerTest, AnimationAddedDuringAnAdvanceFirstMovesInTheNext) {
    Juggler j;
    float a = 0, b = 0;
    bool called = false;
    auto late = Tween::create(&b, 1.0);
    late->animate(&b, 10);
    j.tween(&a, 1.0)->animate(&a, 10).onStart = [&] {
        j.add(late);
        j.delayCall([&] { called = true; }, 0);
    };
    j.advanceTime(0.25);
    EXPECT_FLOAT_EQ(a, 2.5);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FALSE(called);
    j.advanceTime(0.25);
    EXPECT_FLOAT_EQ(b, 2.5);
    EXPECT_TRUE(called);
}

TEST(JugglerTest, ChainJoinsTheSameClockWhichHoldsItWhileDetached) {
    Juggler global;
    auto main = std::make_shared<Juggler>();
    global.add(main);
    float alpha = 0;
    // A fade-in of length 0 completes at the first advance and hands over to its
    // chained fade-out, which joins the clock that ran it and moves from the next advance.
    auto fadeIn = main->tween(&alpha, 0.0);
    fadeIn->animate(&alpha, 1);
    auto fadeOut = Tween::create(&alpha, 1.0);
    fadeOut->animate(&alpha, 0);
    fadeIn->setNextTween(fadeOut);

    global.advanceTime(0.25);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_TRUE(fadeIn->isComplete());
    EXPECT_TRUE(main->contains(fadeOut.get()));
    EXPECT_FALSE(global.contains(fadeOut.get()));
    EXPECT_FALSE(fadeOut->isStarted());

    global.remove(main.get());  // detached (paused): the chain's link stands still
    global.advanceTime(5);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_TRUE(main->contains(fadeOut.get()));

    global.add(main);
    global.advanceTime(0.25);
    EXPECT_FLOAT_EQ(alpha, 0.75);
}

TEST(JugglerTest, PurgeInsideACompletionDropsEverythingAndRunsNoCompletion) {
    // Four clocks as a scene has them; a tween's completion changes the scene.
    std::array<JugglerPtr, 4> clocks;
    for (auto& c : clocks) c = std::make_shared<Juggler>();
    float v = 0;
    int completions = 0, updatesAfter = 0;
    bool purged = false;

    auto trigger = clocks[0]->tween(&v, 0.5);
    trigger->animate(&v, 1);
    trigger->onComplete = [&] {
        for (auto& c : clocks) c->purge();
        purged = true;
    };
    auto follow = Tween::create(&v, 0.5);
    follow->onComplete = [&] { ++completions; };
    trigger->setNextTween(follow);
    // A later tween on the same clock that would also complete in this advance.
    auto sameClock = clocks[0]->tween(&v, 0.5);
    sameClock->onComplete = [&] { ++completions; };
    sameClock->onUpdate = [&] { if (purged) ++updatesAfter; };
    clocks[0]->delayCall([&] { ++completions; }, 0.5);
    for (int i = 1; i < 4; ++i) clocks[i]->tween(&v, 0.5)->onComplete = [&] { ++completions; };

    for (int frame = 0; frame < 4; ++frame)
        for (auto& c : clocks) c->advanceTime(0.25);
    EXPECT_TRUE(purged);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updatesAfter, 0);
    EXPECT_FALSE(follow->isStarted());
    for (auto& c : clocks) EXPECT_EQ(c->size(), 0u);
}

TEST(JugglerTest, PurgeInsideARepeatStopsACatchUpAdvanceAtOnce) {
    Juggler j;
    float v = 0;
    int repeats = 0;
    bool completed = false;
    auto t = j.tween(&v, 1.0);
    t->animate(&v, 10).setRepeatCount(5);
    t->onRepeat = [&] { ++repeats; j.purge(); };
    t->onComplete = [&] { completed = true; };
    j.advanceTime(10);  // would otherwise run all five cycles
    EXPECT_EQ(repeats, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(j.size(), 0u);
}

TEST(JugglerTest, RemoveTweensTakesTweensOfATargetAndTheirChainLinks) {
    Juggler j;
    int x = 0, y = 0;
    auto tx = j.tween(&x, 1.0);
    auto ty = j.tween(&y, 1.0);
    auto call = j.delayCall([] {}, 5, &x);
    // y's tween hands over to a tween of x, cut while it still waits in the chain.
    auto chained = Tween::create(&x, 1.0);
    ty->setNextTween(chained);

    j.removeTweens(&x);
    EXPECT_FALSE(j.contains(tx.get()));
    EXPECT_TRUE(tx->dropped());
    EXPECT_TRUE(j.contains(ty.get()));
    EXPECT_TRUE(j.contains(call.get()));  // only tweens
    EXPECT_EQ(ty->nextTween(), nullptr);

    j.removeByTarget(&x);
    EXPECT_FALSE(j.contains(call.get()));
    EXPECT_EQ(j.size(), 1u);
    j.advanceTime(2);
    EXPECT_EQ(j.size(), 0u);
    EXPECT_FALSE(chained->isStarted());
}

TEST(JugglerTest, RemovingDuringAnAdvanceSkipsTheRemovedAtOnce) {
    Juggler j;
    float a = 0, b = 0;
    auto later = Tween::create(&b, 1.0);
    later->animate(&b, 10);
    j.tween(&a, 1.0)->animate(&a, 10).onUpdate = [&] { j.remove(later.get()); };
    j.add(later);
    j.advanceTime(0.5);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_EQ(j.size(), 1u);
}

TEST(JugglerTest, DisposedOrDestroyedDisplayObjectLeavesEveryClock) {
    eng::Stage stage(480, 800);
    Juggler own;
    auto quad = std::make_shared<eng::Quad>(10, 10);
    stage.juggler().tween(quad.get(), 1.0)->moveTo(10, 10);
    own.tween(quad.get(), 1.0)->fadeTo(0);
    own.delayCall([] {}, 1, quad.get());
    auto other = std::make_shared<eng::Quad>(10, 10);
    own.tween(other.get(), 1.0)->fadeTo(0);

    quad->dispose();
    EXPECT_EQ(stage.juggler().size(), 0u);
    EXPECT_EQ(own.size(), 1u);

    // Destroyed from inside another tween's callback, while the clock advances:
    // its tween later in the list and its link waiting in a chain never run.
    auto victim = std::make_shared<eng::Quad>(10, 10);
    auto killer = own.tween(other.get(), 1.0);
    killer->onUpdate = [&] { victim.reset(); };
    auto victimTween = own.tween(victim.get(), 1.0);
    victimTween->moveTo(50, 50);
    auto lead = own.tween(other.get(), 0.25);
    lead->setNextTween(Tween::create(victim.get(), 1.0));
    own.advanceTime(0.25);
    own.advanceTime(0.25);
    EXPECT_EQ(victim, nullptr);
    EXPECT_FALSE(victimTween->isStarted());
    EXPECT_EQ(own.size(), 2u);  // other's fade and the killer

    other.reset();  // destroyed outright
    EXPECT_EQ(own.size(), 0u);
}

TEST(JugglerTest, ReleasingAnAnimationMayComeBackIntoTheClock) {
    // The only owner of a quad sits in a tween's callback; releasing that tween
    // destroys the quad, whose destructor removes its own tween from the same clock.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Juggler j;
        int key = 0;
        auto quad = std::make_shared<eng::Quad>(10, 10);
        j.tween(&key, 1.0)->onComplete = [q = quad] {};
        j.tween(quad.get(), 1.0)->fadeTo(0);
        j.tween(&key, 1.0);
        quad.reset();
        if (way == 0) j.removeTweens(&key);
        if (way == 1) j.purge();
        if (way == 2) Juggler::forgetTargetEverywhere(&key);
        EXPECT_EQ(j.size(), 0u);
    }
}

TEST(JugglerTest, ClockReleasedByItsOwnAnimationFinishesItsAdvance) {
    auto clock = std::make_shared<Juggler>();
    float a = 0, b = 0;
    clock->tween(&a, 1.0)->animate(&a, 1).onUpdate = [&] { clock.reset(); };
    clock->tween(&b, 1.0)->animate(&b, 2);
    clock->advanceTime(0.5);
    EXPECT_EQ(clock, nullptr);
    EXPECT_FLOAT_EQ(b, 1);  // the rest of the list still moved
}

TEST(JugglerTest, AnObjectKnowsWhetherAnyAnimationWasMadeForIt) {
    // What lets an object that goes skip the walk of every clock.
    int target = 0, owner = 0;
    EXPECT_FALSE(eng::Animatable::anyFor(&target));
    {
        auto first = Tween::create(&target, 1.0), second = Tween::create(&target, 1.0);
        auto call = std::make_shared<eng::DelayedCall>([] {}, 1.0, &owner);
        EXPECT_TRUE(eng::Animatable::anyFor(&target));
        EXPECT_TRUE(eng::Animatable::anyFor(&owner));
        first.reset();
        EXPECT_TRUE(eng::Animatable::anyFor(&target));  // the second is still there
    }
    EXPECT_FALSE(eng::Animatable::anyFor(&target));
    EXPECT_FALSE(eng::Animatable::anyFor(&owner));
    EXPECT_FALSE(eng::Animatable::anyFor(nullptr));
}
