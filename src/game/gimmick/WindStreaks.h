#pragma once
// The streaks of one wind area, moved by one pass a clock advance: each
// streak crosses the area in a straight line at an even pace, fades in
// (ease-in) from its birth and out (ease-out) to 0 before it arrives, and
// leaves its parent when it arrives. The same motion, to the float, as three
// tweens a streak on the same clock, without a clock entry for each.

#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

class WindStreaks : public eng::Animatable {
public:
    // A streak at its birth: `crossing` seconds to go from its place to y =
    // `endY` (pixels), a fade to `alpha` over `fadeIn` seconds from the start
    // and one to 0 over the last `fadeOut` seconds.
    void add(const std::shared_ptr<eng::Image>& streak, float endY, float alpha, double crossing, double fadeIn,
             double fadeOut);
    // Drops every streak and completes: its clock lets it go.
    void stop() { streaks_.clear(), stopped_ = true; }
    std::size_t size() const { return streaks_.size(); }

    void advanceTime(double seconds) override;
    bool isComplete() const override { return stopped_; }

private:
    // One eased change of one value: the steps of a single-cycle tween.
    struct Phase {
        double total = 0, current = 0, waiting = 0;
        bool started = false, done = false;
        float start = 0, end = 0;
        eng::Transition transition = eng::Transition::Linear;
        // Moves on by `seconds`; true once it has reached its end.
        bool advance(double seconds, float& field);
    };
    // The picture is held, not watched: one that left its parent by other
    // means (its wind's picture gone) is dropped at the next pass, with no
    // lock of a weak pointer a streak a frame.
    struct Streak {
        std::shared_ptr<eng::Image> image;
        Phase move, fadeIn, fadeOut;
    };
    std::vector<Streak> streaks_;
    bool stopped_ = false;
};
