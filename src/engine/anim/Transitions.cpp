/*
 * Computes the easing curves that are not inline in the header and finds a curve by enum value or
 * by name. Lookups by enum go through one constexpr table indexed by the enum value, so its row
 * order is checked at compile time; lookups by name scan the same table. The mixed curves have no
 * formula of their own: they join two simpler ones at the halfway point. The functions keep no
 * state.
 */
#include "engine/anim/Transitions.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr double BACK_OVERSHOOT = 1.70158;
constexpr double ELASTIC_PERIOD = 0.3;

// First half `first` squeezed into 0..0.5, second half `second` into 0.5..1.
double combined(Transitions::Function first, Transitions::Function second, double r) {
    // The halves meet at 0.5 because each curve runs from 0 to 1. With easeOut then easeIn, r =
    // 0.25 gives 0.5 * 0.875 = 0.4375 and r = 0.75 gives 0.5 * 0.125 + 0.5 = 0.5625.
    return r < 0.5 ? 0.5 * first(r * 2) : 0.5 * second(r * 2 - 1) + 0.5;
}

struct Entry {
    Transition transition;
    std::string_view name;
    Transitions::Function fn;
};

constexpr std::array<Entry, Transitions::COUNT> TABLE{{
    {Transition::Linear, "linear", &Transitions::linear},
    {Transition::EaseIn, "easeIn", &Transitions::easeIn},
    {Transition::EaseOut, "easeOut", &Transitions::easeOut},
    {Transition::EaseInOut, "easeInOut", &Transitions::easeInOut},
    {Transition::EaseOutIn, "easeOutIn", &Transitions::easeOutIn},
    {Transition::EaseInBack, "easeInBack", &Transitions::easeInBack},
    {Transition::EaseOutBack, "easeOutBack", &Transitions::easeOutBack},
    {Transition::EaseInOutBack, "easeInOutBack", &Transitions::easeInOutBack},
    {Transition::EaseOutInBack, "easeOutInBack", &Transitions::easeOutInBack},
    {Transition::EaseInElastic, "easeInElastic", &Transitions::easeInElastic},
    {Transition::EaseOutElastic, "easeOutElastic", &Transitions::easeOutElastic},
    {Transition::EaseInOutElastic, "easeInOutElastic", &Transitions::easeInOutElastic},
    {Transition::EaseOutInElastic, "easeOutInElastic", &Transitions::easeOutInElastic},
    {Transition::EaseInBounce, "easeInBounce", &Transitions::easeInBounce},
    {Transition::EaseOutBounce, "easeOutBounce", &Transitions::easeOutBounce},
    {Transition::EaseInOutBounce, "easeInOutBounce", &Transitions::easeInOutBounce},
    {Transition::EaseOutInBounce, "easeOutInBounce", &Transitions::easeOutInBounce},
}};

// A row in the wrong place would make entry() return another curve. A forgotten row fails too: it
// leaves the last slot zeroed, and its transition then reads as Linear.
constexpr bool tableInEnumOrder() {
    for (std::size_t i = 0; i < TABLE.size(); ++i)
        if (static_cast<std::size_t>(TABLE[i].transition) != i) return false;
    return true;
}
static_assert(tableInEnumOrder(), "TABLE must list the transitions in enum order");

// at() throws std::out_of_range for a value cast from outside the enum.
const Entry& entry(Transition t) { return TABLE.at(static_cast<std::size_t>(t)); }

}  // namespace

Transitions::Function Transitions::get(Transition transition) { return entry(transition).fn; }

std::optional<Transition> Transitions::fromName(std::string_view name) {
    for (const Entry& e : TABLE)
        if (e.name == name) return e.transition;
    return std::nullopt;
}

std::string_view Transitions::name(Transition transition) { return entry(transition).name; }

double Transitions::linear(double r) { return r; }

double Transitions::easeOutIn(double r) { return combined(easeOut, easeIn, r); }

// Negative while r is below s / (s + 1), about 0.63: r = 0.5 gives about -0.088.
double Transitions::easeInBack(double r) {
    const double s = BACK_OVERSHOOT;
    return r * r * ((s + 1) * r - s);
}

// The mirror image of easeInBack, 1 - easeInBack(1 - r), so r = 0.5 gives about 1.088.
double Transitions::easeOutBack(double r) {
    const double s = BACK_OVERSHOOT;
    const double inv = r - 1;
    return inv * inv * ((s + 1) * inv + s) + 1;
}

// Squeezing halves the overshoot too: the dip is about 0.05 instead of 0.1.
double Transitions::easeInOutBack(double r) { return combined(easeInBack, easeOutBack, r); }
double Transitions::easeOutInBack(double r) { return combined(easeOutBack, easeInBack, r); }

double Transitions::easeInElastic(double r) {
    // The formula gives about -0.0005 at r = 0, so the ends are set by hand. apply() clips only
    // the outer ratio; combined() still passes 0 in here at its midpoint.
    if (r <= 0 || r >= 1) return r <= 0 ? 0 : 1;
    const double p = ELASTIC_PERIOD, s = p / 4;
    const double inv = r - 1;
    return -std::pow(2.0, 10 * inv) * std::sin((inv - s) * (2 * std::numbers::pi) / p);
}

double Transitions::easeOutElastic(double r) {
    if (r <= 0 || r >= 1) return r <= 0 ? 0 : 1;
    const double p = ELASTIC_PERIOD, s = p / 4;
    return std::pow(2.0, -10 * r) * std::sin((r - s) * (2 * std::numbers::pi) / p) + 1;
}

double Transitions::easeInOutElastic(double r) { return combined(easeInElastic, easeOutElastic, r); }
double Transitions::easeOutInElastic(double r) { return combined(easeOutElastic, easeInElastic, r); }

double Transitions::easeInBounce(double r) { return 1 - easeOutBounce(1 - r); }

double Transitions::easeOutBounce(double r) {
    // s is p squared, so the first arc reaches exactly 1 at r = 1 / p. Each later arc is the same
    // parabola moved to its own centre and raised so that it starts and ends at 1. For r = 0.5 the
    // second arc gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    constexpr double s = 7.5625, p = 2.75;
    if (r < 1 / p) return s * r * r;
    if (r < 2 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}

double Transitions::easeInOutBounce(double r) { return combined(easeInBounce, easeOutBounce, r); }
double Transitions::easeOutInBounce(double r) { return combined(easeOutBounce, easeInBounce, r); }

}  // namespace eng
