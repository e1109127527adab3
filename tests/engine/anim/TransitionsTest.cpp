#include <gtest/gtest.h>

#include "engine/anim/Transitions.h"

using eng::Transition;
using eng::Transitions;

namespace {

// One characteristic inner point per curve: catches a wrong formula, a wrong
// overshoot or a swapped half, which end points alone would not.
struct Case {
    Transition transition;
    const char* name;
    double ratio;
    double expected;
};

const Case CASES[] = {
    {Transition::Linear, "linear", 0.25, 0.25},
    {Transition::EaseIn, "easeIn", 0.5, 0.125},
    {Transition::EaseOut, "easeOut", 0.5, 0.875},
    {Transition::EaseInOut, "easeInOut", 0.25, 0.0625},
    {Transition::EaseOutIn, "easeOutIn", 0.25, 0.4375},
    {Transition::EaseInBack, "easeInBack", 0.5, -0.0876975},
    {Transition::EaseOutBack, "easeOutBack", 0.5, 1.0876975},
    {Transition::EaseInOutBack, "easeInOutBack", 0.25, -0.04384875},
    {Transition::EaseOutInBack, "easeOutInBack", 0.25, 0.54384875},
    {Transition::EaseInElastic, "easeInElastic", 0.5, -0.015625},
    {Transition::EaseOutElastic, "easeOutElastic", 0.5, 1.015625},
    {Transition::EaseInOutElastic, "easeInOutElastic", 0.25, -0.0078125},
    {Transition::EaseOutInElastic, "easeOutInElastic", 0.25, 0.5078125},
    {Transition::EaseInBounce, "easeInBounce", 0.5, 0.234375},
    {Transition::EaseOutBounce, "easeOutBounce", 0.5, 0.765625},
    {Transition::EaseInOutBounce, "easeInOutBounce", 0.25, 0.1171875},
    {Transition::EaseOutInBounce, "easeOutInBounce", 0.25, 0.3828125},
};

}  // namespace

TEST(TransitionsTest, EveryCurveRunsFromZeroToOneThroughItsShape) {
    static_assert(std::size(CASES) == Transitions::COUNT);
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const Transitions::Function f = Transitions::get(c.transition);
        EXPECT_NEAR(f(0), 0, 1e-12);
        EXPECT_NEAR(f(1), 1, 1e-12);
        EXPECT_EQ(Transitions::apply(c.transition, 0), 0);
        EXPECT_EQ(Transitions::apply(c.transition, 1), 1);
        EXPECT_NEAR(f(c.ratio), c.expected, 1e-9);
        // The table probes linear and the two-halved curves at a quarter; they pass the middle.
        if (c.ratio == 0.25) {
            EXPECT_NEAR(f(0.5), 0.5, 1e-12);
        }
    }
    // Bounces touch 1 at the end of the first arc.
    EXPECT_NEAR(Transitions::easeOutBounce(1 / 2.75), 1, 1e-12);
}

TEST(TransitionsTest, NamesRoundTripAndUnknownNamesGiveNothing) {
    for (const Case& c : CASES) {
        EXPECT_EQ(Transitions::name(c.transition), c.name);
        EXPECT_EQ(Transitions::fromName(c.name), c.transition);
    }
    EXPECT_FALSE(Transitions::fromName("easeinout").has_value());
    EXPECT_FALSE(Transitions::fromName("").has_value());
}
