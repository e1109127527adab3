// The segment laws of particle properties and the particle step that chains them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "effect/EffectBase.h"
#include "effect/Elm.h"
#include "engine/display/Texture.h"

namespace {

struct LawCase {
    const char* name;
    std::function<void(Elm&)> setup;
    int steps;                        // steps through the one that ends the segment
    double endValue;                  // value after that step
    std::vector<double> firstValues;  // values after the first steps
};

// Steps until the segment ends (or a finishing one reports its end); -1 when it never does.
int stepsToEnd(Elm& e, std::vector<double>& values, int limit = 2000) {
    for (int step = 1; step <= limit; ++step) {
        const bool finished = e.process();
        values.push_back(e.val);
        if (finished || e.isEnd) return step;
    }
    return -1;
}

TEST(Elm, LawsEndWhereTheyShould) {
    const LawCase cases[] = {
        {"EASE_IN whose threshold spans the way ends after one step",
         [](Elm& e) { e.setEaseIN(0.5, 1.5, 0.06, 1.49); }, 1, 0.56, {}},
        {"EASE_IN of a spiral's first scale", [](Elm& e) { e.setEaseIN(0.2, 0.5, 0.05, 0.99); }, 1, 0.23, {}},
        {"EASE_IN start at target ends at once", [](Elm& e) { e.setEaseIN(0.7, 0.7, 0.1); }, 1, 0.7, {}},
        {"NONE speed 0 snaps and ends at once", [](Elm& e) { e.setNoEase(0.4, 0.4, 0); }, 1, 0.4, {}},
        {"NONE snaps to the target, threshold 0", [](Elm& e) { e.setNoEase(0, 1, 0.3); }, 4, 1, {0.3, 0.6, 0.9, 1}},
        {"NONE toward a lower target negates the speed", [](Elm& e) { e.setNoEase(1, 0, 0.3); }, 4, 0,
         {0.7, 0.4, 0.1, 0}},
        {"NONE with a threshold ends early", [](Elm& e) { e.setNoEase(0, 1, 0.3, 0.15); }, 3, 1, {0.3, 0.6, 1}},
        // Ten steps of -0.1 leave 1.4e-16 above 0: the eleventh snaps.
        {"decreasing EASE_OUT moves at -max from its first step", [](Elm& e) { e.setEaseOUT(1, 0, 0.05, 0.1); }, 11,
         0, {0.9, 0.8, 0.7}},
        {"increasing EASE_OUT gains its acceleration up to the limit",
         [](Elm& e) { e.setEaseOUT(0, 1, 0.05, 0.1); }, 11, 1, {0.05, 0.15, 0.25, 0.35}},
        {"EASE_OUT without a limit keeps accelerating", [](Elm& e) { e.setEaseOUT(0, 0.9, 0.1); }, 4, 0.9,
         {0.1, 0.3, 0.6}},
        {"EASE_IN_OUT held to a tenth of the rest, snaps within 0.001",
         [](Elm& e) { e.setEaseINOUT(0.05, 0.15, 0.05, 0.05, 0.001); }, 44, 0.15, {0.06, 0.069, 0.0771}},
        {"EASE_IN_OUT accelerates when the rest allows", [](Elm& e) { e.setEaseINOUT(0, 100, 1, 10, 1); }, -1, 0,
         {1, 3, 6, 10, 15}},
    };
    for (const LawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Elm e;
        c.setup(e);
        std::vector<double> values;
        const int steps = stepsToEnd(e, values, c.steps < 0 ? 5 : 2000);
        if (c.steps >= 0) {
            EXPECT_EQ(steps, c.steps);
            EXPECT_NEAR(values.back(), c.endValue, 1e-12);
        }
        for (std::size_t i = 0; i < c.firstValues.size(); ++i) EXPECT_NEAR(values.at(i), c.firstValues[i], 1e-9) << i;
    }
}

TEST(Elm, EaseInFadeNeverLandsOnZero) {
    Elm e;
    e.setEaseIN(1, 0, 0.04, 0.01, 0.9);
    std::vector<double> values;
    EXPECT_EQ(stepsToEnd(e, values), 51);
    // 0.04 a step while the value is at least 0.4, then a tenth of it a step.
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(values[i], 1 - 0.04 * (i + 1), 1e-9);
    EXPECT_NEAR(values[15], values[14] * 0.9, 1e-12);
    EXPECT_GT(values.back(), 0);
    EXPECT_LE(values.back(), 0.01);
    EXPECT_GT(values[49], 0.01);
    // Ended segments do not move.
    EXPECT_TRUE(e.isEnd);
}

TEST(Elm, SignRulesOfTheSetters) {
    Elm in;
    in.setEaseIN(1, 0, 0.04, 0.01);
    EXPECT_TRUE(in.minus);
    EXPECT_FALSE(in.higherEnd);
    EXPECT_DOUBLE_EQ(in.maxAddVal, -0.04);
    Elm inDefault;
    inDefault.setEaseIN(0, 1, 0.04);  // a threshold of 0 keeps 0.05
    EXPECT_DOUBLE_EQ(inDefault.threshold, 0.05);
    Elm none;
    none.setNoEase(0, 1, 0.3);  // NONE takes the threshold given: 0
    EXPECT_DOUBLE_EQ(none.threshold, 0);
    Elm out;
    out.setEaseOUT(1, 0, 0.05, 0.1);
    EXPECT_TRUE(out.minus);
    EXPECT_DOUBLE_EQ(out.maxAddVal, -0.1);
    EXPECT_DOUBLE_EQ(out.addVal, 0.05);  // the acceleration keeps its sign
    Elm unlimited;
    unlimited.setEaseOUT(0, 1, 0.05);
    EXPECT_TRUE(unlimited.noLimit);
    Elm inout;
    inout.setEaseINOUT(1, 0, 0.05, 0.1);  // no sign handling
    EXPECT_FALSE(inout.minus);
    EXPECT_DOUBLE_EQ(inout.maxAddVal, 0.1);
}

TEST(Elm, NoEndSpinsAndHolds) {
    // A negative speed toward a larger target moves away from it for ever.
    Elm spin;
    spin.setNoEase(0, 100, -7, 0, false, true);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(spin.process());
    EXPECT_DOUBLE_EQ(spin.val, -350);
    EXPECT_FALSE(spin.isEnd);
    // A hold stays put; with a drift it moves by gravity * factor a step.
    Elm hold;
    hold.setNoEase(5, 5, 0, 0, false, true);
    for (int i = 0; i < 10; ++i) hold.process();
    EXPECT_DOUBLE_EQ(hold.val, 5);
    hold.setGravity(110);  // factor 0.01
    for (int i = 0; i < 10; ++i) hold.process();
    EXPECT_NEAR(hold.val, 5 + 11, 1e-9);
    // An EASE_IN_OUT without a limit closes in but never ends.
    Elm approach;
    approach.setEaseINOUT(0, 1, 0.05);
    for (int i = 0; i < 500; ++i) approach.process();
    EXPECT_FALSE(approach.isEnd);
    EXPECT_LT(approach.val, 1);
    EXPECT_GT(approach.val, 0.999);
}

TEST(Elm, DelayAndDrift) {
    Elm e;
    e.setNoEase(0, 1, 0.5);
    e.setDelay(3);
    e.setGravity(0.1, 1);
    // Waiting: neither the law nor the drift runs.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(e.process());
        EXPECT_DOUBLE_EQ(e.val, 0);
    }
    e.process();
    EXPECT_DOUBLE_EQ(e.val, 0.6);
    // The drift runs on the step in which the law snaps to the target too.
    e.process();
    EXPECT_TRUE(e.isEnd);
    EXPECT_DOUBLE_EQ(e.val, 1.1);
}

TEST(Elm, FinishingSegmentReportsItsEndWithoutClosing) {
    Elm e;
    e.setEaseIN(0.5, 0.5, 0.1, 0, 0.9, true);
    EXPECT_TRUE(e.process());
    EXPECT_FALSE(e.isEnd);
}

// --- The particle step ---

eng::TexturePtr square() { return eng::Texture::fromData(eng::TextureData::solid(40, 20, 0xFFFFFFFF)); }

TEST(EffectBase, StartsCentredUntouchableAndFirstStepWritesEveryChain) {
    EffectBase p(square(), 10, 20);
    EXPECT_FLOAT_EQ(p.pivotX, 20);
    EXPECT_FLOAT_EQ(p.pivotY, 10);
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FALSE(p.touchable);
    p.setScale(0.3f);
    p.rotation = 2;
    p.alpha = 0.5f;
    p.setNoEase(Elm::ROTATION, 90, 90, 0, 0, false, true);
    p.setNoEase(Elm::SCALE, 1.5, 1.5, 0, 0, false, true);
    p.setNoEase(Elm::SCALEY, 2, 2, 0, 0, false, true);
    EXPECT_FALSE(p.process());
    EXPECT_FLOAT_EQ(p.rotation, static_cast<float>(std::numbers::pi / 2));  // degrees to radians
    EXPECT_FLOAT_EQ(p.scaleX, 1.5f);  // SCALE writes both axes, SCALEY after it
    EXPECT_FLOAT_EQ(p.scaleY, 2);
    EXPECT_FLOAT_EQ(p.alpha, 0.5f);  // no chain: the value set stays
    EXPECT_FLOAT_EQ(p.x, 10);
}

TEST(EffectBase, ChainsHandOnTheirValue) {
    EffectBase p(square());
    p.setEaseIN(Elm::SCALE, 0.2, 0.5, 0.05, 0.99);
    p.setEaseIN(Elm::SCALE, 0.5, 0.6, 0.05);
    p.process();
    EXPECT_NEAR(p.elmScale[1].val, 0.23, 1e-12);  // the next segment starts where this one stopped
    p.process();
    EXPECT_NEAR(p.scaleX, 0.23 + (0.6 - 0.23) * 0.1, 1e-6);

    // The hand-on includes the drift of the ending step.
    EffectBase q(square());
    q.setNoEase(Elm::Y, 0, 1, 1);
    q.getElm().setGravity(0.5, 1);
    q.setNoEase(Elm::Y, 1, 1, 0, 0, false, true);
    q.process();
    EXPECT_DOUBLE_EQ(q.elmY[1].val, 1.5);
    q.process();
    EXPECT_FLOAT_EQ(q.y, 1.5f);
}

TEST(EffectBase, WaitingSegmentHoldsTheValueOfTheOneBefore) {
    EffectBase p(square());
    p.setNoEase(Elm::ALPHA, 0, 0.6, 0.3);
    p.setNoEase(Elm::ALPHA, 0.6, 0, 0.3, 0, true);
    p.getElm().setDelay(4);
    p.process();
    p.process();
    EXPECT_FLOAT_EQ(p.alpha, 0.6f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(p.process());
        EXPECT_FLOAT_EQ(p.alpha, 0.6f);
    }
    EXPECT_FALSE(p.process());
    EXPECT_TRUE(p.process());
    EXPECT_FLOAT_EQ(p.alpha, 0);
    EXPECT_TRUE(p.process());  // finished stays finished
}

TEST(EffectBase, ParticleDelayHidesAndFreezes) {
    for (unsigned delay : {1u, 2u, 5u}) {
        SCOPED_TRACE(delay);
        EffectBase p(square());
        p.setNoEase(Elm::X, 0, 100, 1);
        p.setDelayALL(delay);
        EXPECT_FALSE(p.visible);
        for (unsigned i = 1; i < delay; ++i) {
            p.process();
            EXPECT_FALSE(p.visible);
            EXPECT_FLOAT_EQ(p.x, 0);
        }
        p.process();  // the n-th call shows and steps
        EXPECT_TRUE(p.visible);
        EXPECT_FLOAT_EQ(p.x, 1);
    }
    EffectBase none(square());
    none.setDelayALL(0);
    EXPECT_TRUE(none.visible);
}

TEST(EffectBase, FirstFinishingSegmentEndsTheParticleAndEveryChainStillSteps) {
    EffectBase p(square());
    p.setNoEase(Elm::X, 0, 2, 1, 0, true);       // ends at step 2
    p.setNoEase(Elm::ALPHA, 1, 0, 0.25, 0, true);  // would end at step 4
    p.setNoEase(Elm::Y, 0, 100, 1);
    EXPECT_FALSE(p.process());
    EXPECT_TRUE(p.process());
    EXPECT_FLOAT_EQ(p.y, 2);  // Y and ALPHA stepped in the finishing call
    EXPECT_FLOAT_EQ(p.alpha, 0.5f);
    EXPECT_TRUE(p.flag);
}

}  // namespace
