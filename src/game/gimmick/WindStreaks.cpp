#include "gimmick/WindStreaks.h"

#include <algorithm>

namespace {
// Frame times summed from 1/30 s steps fall short of a phase's end by a few
// ulps: a nanosecond counts as reaching it (as for the engine's tweens).
constexpr double END_TOLERANCE = 1e-9;  // seconds
}  // namespace

void WindStreaks::add(const std::shared_ptr<eng::Image>& streak, float endY, float alpha, double crossing,
                      double fadeIn, double fadeOut) {
    Streak s;
    s.image = streak;
    s.move = {std::max(0.0, crossing), 0, 0, false, false, 0, endY, eng::Transition::Linear};
    s.fadeIn = {std::max(0.0, fadeIn), 0, 0, false, false, 0, alpha, eng::Transition::EaseIn};
    s.fadeOut = {std::max(0.0, fadeOut), 0, std::max(0.0, crossing - fadeOut), false, false, 0, 0,
                 eng::Transition::EaseOut};
    streaks_.push_back(std::move(s));
}

bool WindStreaks::Phase::advance(double seconds, float& field) {
    if (done) return true;
    double rest = seconds;
    if (waiting > 0) {
        const double used = std::min(rest, waiting);
        waiting -= used;
        rest -= used;
        if (rest <= 0) return false;  // a delay ends when time moves past it
    }
    if (!started) {
        started = true;
        start = field;
    }
    const double left = total - current;
    if (rest + END_TOLERANCE >= left) current = total;
    else current += rest;
    const double ratio = total > 0 ? current / total : 1;
    const double eased = eng::Transitions::apply(transition, ratio);
    field = eased == 0 ? start : eased == 1 ? end : static_cast<float>(start + (double(end) - start) * eased);
    done = current >= total;
    return done;
}

void WindStreaks::advanceTime(double seconds) {
    if (stopped_ || !(seconds > 0)) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < streaks_.size(); ++i) {
        Streak& s = streaks_[i];
        eng::Image* image = s.image.get();
        if (!image || !image->parent()) continue;  // gone with its wind
        if (s.move.advance(seconds, image->y)) {
            image->removeFromParent(true);
            continue;
        }
        s.fadeIn.advance(seconds, image->alpha);
        // The fade-out comes last, so where the two fades overlap it has the say.
        s.fadeOut.advance(seconds, image->alpha);
        if (kept != i) streaks_[kept] = std::move(s);
        ++kept;
    }
    streaks_.resize(kept);
}
