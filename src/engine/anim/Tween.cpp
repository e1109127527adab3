/*
 * Plays a tween by spending the seconds of each advance piece by piece: first on the delay still
 * to wait, then on the current cycle, then on whatever follows it. Each step writes the eased
 * values to the properties and then runs a callback through call(), which also tells whether the
 * tween may go on. The callbacks may drop the tween or destroy its object, so every call() in the
 * loop is followed by a return when it gives false. finish() ends the run for good.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/display/DisplayObject.h"

namespace eng {

namespace {
constexpr double END_TOLERANCE = 1e-9;  // seconds
}  // namespace

namespace {
// The order of the arguments matters: std::max returns its first one when the comparison fails, so
// swapping them would let NaN through.
double nonNegative(double seconds) { return std::max(0.0, seconds); }  // NaN gives 0 too
}  // namespace

TweenPtr Tween::create(const void* target, double seconds, Transition transition) {
    return std::make_shared<Tween>(Private{}, target, nullptr, seconds, transition);
}

// Without this overload a plain nullptr would be ambiguous between the two pointer versions.
TweenPtr Tween::create(std::nullptr_t, double seconds, Transition transition) {
    return create(static_cast<const void*>(nullptr), seconds, transition);
}

TweenPtr Tween::create(DisplayObject* target, double seconds, Transition transition) {
    return std::make_shared<Tween>(Private{}, target, target, seconds, transition);
}

Tween::Tween(Private, const void* target, DisplayObject* object, double seconds, Transition transition)
    : target_(target), object_(object), transition_(transition), totalTime_(nonNegative(seconds)),
      waiting_(0) {
    countTarget(target_);
    if (object_) {
        guard_ = object_->weak_from_this();
        // An empty weak pointer looks the same as an expired one. This flag tells an object that
        // never had a shared owner, which is not watched, from one that was destroyed.
        guarded_ = !guard_.expired();
    }
}

Tween& Tween::animate(float* field, float endValue) {
    for (Property& p : properties_)
        if (field && p.field == field) {
            // The start value stays, so a change in mid-run bends the path from the old start to
            // the new end.
            p.end = endValue;
            return *this;
        }
    Property p;
    p.field = field;
    p.end = endValue;
    // readStartValues() has already run by now. The new property joins at the current ratio: added
    // halfway through a linear tween from 0 to 10, it is next written as about 5.
    if (isStarted() && field) p.start = *field;
    properties_.push_back(std::move(p));
    return *this;
}

// Functions can't be compared, so a second call for the same property adds another entry, and the
// later setter call wins.
Tween& Tween::animate(std::function<float()> get, std::function<void(float)> set, float endValue) {
    Property p;
    p.get = std::move(get);
    p.set = std::move(set);
    p.end = endValue;
    accessors_ = true;
    if (isStarted() && p.get) p.start = p.get();
    properties_.push_back(std::move(p));
    return *this;
}

DisplayObject& Tween::displayTarget(const char* what) const {
    if (!object_) throw std::logic_error(std::string("Tween::") + what + " needs a display-object tween");
    return *object_;
}

Tween& Tween::moveTo(float x, float y) {
    DisplayObject& o = displayTarget("moveTo");
    return animate(&o.x, x).animate(&o.y, y);
}

Tween& Tween::fadeTo(float alpha) { return animate(&displayTarget("fadeTo").alpha, alpha); }

Tween& Tween::scaleTo(float scale) {
    DisplayObject& o = displayTarget("scaleTo");
    return animate(&o.scaleX, scale).animate(&o.scaleY, scale);
}

Tween& Tween::rotateTo(float radians) { return animate(&displayTarget("rotateTo").rotation, radians); }

Tween& Tween::setDelay(double seconds) {
    delay_ = nonNegative(seconds);
    // Before the start this begins the wait afresh: with 1.5 of 2 seconds waited, setDelay(3)
    // waits 3 more. Afterwards waiting_ belongs to the repeat delay and is left alone.
    if (!isStarted()) waiting_ = delay_;
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    if (count < 0) throw std::invalid_argument("Tween repeat count below 0");
    repeatCount_ = count;
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    repeatDelay_ = nonNegative(seconds);
    return *this;
}

Tween& Tween::setRoundToInt(bool round) {
    roundToInt_ = round;
    return *this;
}

Tween& Tween::setTransition(Transition transition) {
    transition_ = transition;
    return *this;
}

// The check comes before the assignment, so a refused link leaves the old chain in place. A loop
// of shared pointers would never be freed.
Tween& Tween::setNextTween(TweenPtr next) {
    for (const Tween* t = next.get(); t; t = t->next_.get())
        if (t == this) throw std::invalid_argument("Tween chain would loop");
    next_ = std::move(next);
    return *this;
}

double Tween::progress() const {
    if (!isStarted()) return 0;
    return Transitions::apply(transition_, totalTime_ > 0 ? currentTime_ / totalTime_ : 1);
}

void Tween::readStartValues() {
    for (Property& p : properties_) {
        if (p.field) p.start = *p.field;
        else if (p.get) p.start = p.get();
    }
}

void Tween::applyRatio() {
    double ratio = totalTime_ > 0 ? currentTime_ / totalTime_ : 1;
    // Flipped before easing, so odd cycles retrace the same curve backwards: easeIn a quarter into
    // cycle 1 uses ratio 0.75 and gives about 0.42.
    if (reverse_ && cycle_ % 2 == 1) ratio = 1 - ratio;
    const double eased = Transitions::apply(transition_, ratio);
    for (Property& p : properties_) {
        // The exact ends are copied, not computed, so no rounding error is left in the final
        // value.
        float value = eased == 0   ? p.start
                      : eased == 1 ? p.end
                                   : static_cast<float>(p.start + (double(p.end) - p.start) * eased);
        if (roundToInt_) value = std::round(value);
        if (p.field) *p.field = value;
        else if (p.set) p.set(value);
    }
}

bool Tween::halted() {
    if (targetGone()) {
        finish(false);
        return true;
    }
    // A tween that was already off its clock when the advance began is driven by hand and goes on;
    // only a drop during the advance stops it.
    return finished_ || (dropped() && !droppedAtStart_);
}

void Tween::run(const Callback& callback) {
    Callback fn = callback;
    fn();
}

void Tween::finish(bool completed) {
    // Set before onComplete runs, so an advance made from inside that callback returns at once.
    finished_ = true;
    // Moved out before the members are cleared, so the callback can still run last. On completion
    // next_ stays for takeNext().
    Callback done = completed ? std::move(onComplete) : Callback{};
    onStart = onUpdate = onRepeat = onComplete = nullptr;
    if (!completed) {
        // The object went away: nothing of it may be touched again.
        properties_.clear();
        next_.reset();
    }
    if (done) done();
}

void Tween::advanceTime(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (finished_ || !(seconds > 0)) return;
    // Kept alive through the advance when code of others may drop the last
    // owner (plain fields alone spare the two atomic counts of a share).
    const TweenPtr self = mayRunOthers() ? shared_from_this() : nullptr;
    droppedAtStart_ = dropped();
    if (halted()) return;
    double rest = seconds;
    // Two cycles of 1 s with a repeat delay of 0.5 s, advanced by 1.7 s: 1 s ends cycle 0, 0.5 s
    // goes to the delay, and cycle 1 stands at 0.2 s.
    while (rest > 0) {
        if (waiting_ > 0) {
            const double used = std::min(rest, waiting_);
            waiting_ -= used;
            rest -= used;
            if (rest <= 0) return;  // a delay ends when time moves past it
        }
        if (!isStarted()) {
            // Marks the tween as started before onStart runs, so a property added there reads its
            // start value at once. Fields that onStart itself changes keep the start values read
            // before it.
            cycle_ = 0;
            readStartValues();
            if (!call(onStart)) return;
        }
        const double left = totalTime_ - currentTime_;
        // Frame times summed from 1/30 s steps fall short of the cycles they
        // should end by a few ulps: a nanosecond counts as reaching the end.
        if (rest + END_TOLERANCE >= left) {
            // Set to the exact length, so the ratio is 1 and the test for the end of the cycle
            // below holds even when the tolerance made up the difference.
            currentTime_ = totalTime_;
            rest = std::max(0.0, rest - left);
        } else {
            currentTime_ += rest;
            rest = 0;
        }
        applyRatio();
        if (!call(onUpdate)) return;
        if (currentTime_ < totalTime_) return;

        // The cycle is over.
        if (repeatCount_ != 0 && cycle_ + 1 >= repeatCount_) {
            finish(true);
            return;
        }
        // Updated before onRepeat, so the callback sees the new cycle's index and a time of 0.
        ++cycle_;
        currentTime_ = 0;
        waiting_ = repeatDelay_;
        if (!call(onRepeat)) return;
        // Such a cycle takes nothing from rest, so an endless tween would never leave this loop.
        if (left <= 0 && waiting_ <= 0) return;  // zero-length cycles: one per advance
    }
}

AnimatablePtr Tween::takeNext() { return std::move(next_); }

// Cuts at the first follow-up with this target and hands over the rest of the chain, later tweens
// included, whatever their targets. This tween itself is not tested.
AnimatablePtr Tween::cutFollowUps(const void* target) {
    for (Tween* t = this; t->next_; t = t->next_.get())
        if (t->next_->target() == target) return std::move(t->next_);
    return nullptr;
}

}  // namespace eng
