#pragma once
// The easing curves of tweens. Each maps the ratio of time passed (0..1) to the
// ratio of the way covered, with f(0) = 0 and f(1) = 1 (back and elastic curves
// leave 0..1 on the way). "In" curves start slowly, "Out" curves end slowly,
// "InOut" runs In over the first half and Out over the second, "OutIn" the other
// way round. The plain family is cubic; "Back" overshoots by 1.70158.

#include <array>
#include <optional>
#include <string_view>

namespace eng {

enum class Transition {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseOutIn,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutInBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseOutInElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseOutInBounce,
};

class Transitions {
public:
    using Function = double (*)(double ratio);

    static constexpr std::size_t COUNT = static_cast<std::size_t>(Transition::EaseOutInBounce) + 1;

    static Function get(Transition transition);
    // Eases `ratio` with `transition`; ratios at or beyond the ends give exactly 0 or 1.
    // (Inline, with the common easings worked out in place: every tween eases every frame.)
    static double apply(Transition transition, double ratio) {
        if (ratio <= 0) return 0;
        if (ratio >= 1) return 1;
        switch (transition) {
            case Transition::Linear: return ratio;
            case Transition::EaseIn: return easeIn(ratio);
            case Transition::EaseOut: return easeOut(ratio);
            case Transition::EaseInOut: return easeInOut(ratio);
            default: return get(transition)(ratio);
        }
    }

    // The common names: "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn",
    // "easeInBack", ... "easeOutInBounce". Unknown names give nothing.
    static std::optional<Transition> fromName(std::string_view name);
    static std::string_view name(Transition transition);

    static double linear(double r);
    // (These three are inline: a hundred snowflakes ease every frame.)
    static double easeIn(double r) { return r * r * r; }
    static double easeOut(double r) {
        const double inv = r - 1;
        return inv * inv * inv + 1;
    }
    // easeIn squeezed into the first half, easeOut into the second.
    static double easeInOut(double r) { return r < 0.5 ? 0.5 * easeIn(r * 2) : 0.5 * easeOut(r * 2 - 1) + 0.5; }
    static double easeOutIn(double r);
    static double easeInBack(double r);
    static double easeOutBack(double r);
    static double easeInOutBack(double r);
    static double easeOutInBack(double r);
    static double easeInElastic(double r);
    static double easeOutElastic(double r);
    static double easeInOutElastic(double r);
    static double easeOutInElastic(double r);
    static double easeInBounce(double r);
    static double easeOutBounce(double r);
    static double easeInOutBounce(double r);
    static double easeOutInBounce(double r);
};

}  // namespace eng
