#pragma once
// A tween: moves float properties from the values they have when it starts to
// end values, over a time in seconds, along an easing curve.
//
// Timing. The tween waits `delay` seconds, then starts: it reads the start value
// of every property and calls onStart. A delay ends when time moves past it, so a
// tween whose delay is used up exactly by one advance starts in the next one.
// A cycle lasts `totalTime` seconds; with repeatCount n (0 = forever) it runs n
// cycles, each after the first preceded by `repeatDelay` seconds; with `reverse`
// every second cycle runs backwards (ping-pong). Time that an advance carries
// past the end of a cycle goes on into the repeat delay and the next cycle, so a
// long advance plays every cycle it covers (calling onRepeat for each); past the
// last cycle it is dropped. A cycle of length 0 ends at the first advance that
// reaches it, and only one such cycle ends per advance.
//
// Callbacks: onStart once at the start, onUpdate after every change of the
// properties, onRepeat at the end of each cycle that is followed by another,
// onComplete at the end of the last one. A tween dropped from its clock inside
// one of its own callbacks stops there. After completion the callbacks are
// released (so that captures are freed) and the chained `nextTween` joins the
// clock that ran this one (see Juggler).
//
// Ownership: tweens live in shared pointers (create). The target is an identity
// for removeTweens; a tween made for a DisplayObject that is held by a shared
// pointer also stops for good, without completing, once that object is
// destroyed, even off any clock. Callbacks must not capture the tween itself by
// shared pointer (capture a weak or plain pointer), or the tween never dies.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Transitions.h"

namespace eng {

class DisplayObject;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public Animatable, public std::enable_shared_from_this<Tween> {
    struct Private {};

public:
    using Callback = std::function<void()>;

    // `target`: what the tween animates (an identity, may be nullptr); `seconds`:
    // length of one cycle (negative counts as 0).
    static TweenPtr create(const void* target, double seconds, Transition transition = Transition::Linear);
    static TweenPtr create(std::nullptr_t, double seconds, Transition transition = Transition::Linear);
    // A tween of a display object: allows moveTo, fadeTo, scaleTo and rotateTo.
    static TweenPtr create(DisplayObject* target, double seconds, Transition transition = Transition::Linear);
    Tween(Private, const void* target, DisplayObject* object, double seconds, Transition transition);

    // Animates *field to endValue. The field must outlive the tween's run (it
    // normally belongs to the target). Animating a field again replaces its end.
    Tween& animate(float* field, float endValue);
    // Animates a property reached through a getter and a setter.
    Tween& animate(std::function<float()> get, std::function<void(float)> set, float endValue);

    // Display-object tweens only (std::logic_error otherwise). Rotation in radians.
    Tween& moveTo(float x, float y);
    Tween& fadeTo(float alpha);
    Tween& scaleTo(float scale);
    Tween& rotateTo(float radians);

    // Settings, meant to be set before the tween starts. Seconds below 0 count as 0.
    Tween& setDelay(double seconds);
    // 1 = once (the default), 0 = forever; below 0 throws std::invalid_argument.
    Tween& setRepeatCount(int count);
    Tween& setReverse(bool reverse);
    Tween& setRepeatDelay(double seconds);
    // Round every written value to the nearest whole number.
    Tween& setRoundToInt(bool round);
    Tween& setTransition(Transition transition);
    // The tween that joins this one's clock when this one completes (nullptr: none).
    // A link that would close a loop throws std::invalid_argument.
    Tween& setNextTween(TweenPtr next);

    Callback onStart, onUpdate, onRepeat, onComplete;

    double delay() const { return delay_; }
    int repeatCount() const { return repeatCount_; }
    bool reverse() const { return reverse_; }
    double repeatDelay() const { return repeatDelay_; }
    bool roundToInt() const { return roundToInt_; }
    Transition transition() const { return transition_; }
    const TweenPtr& nextTween() const { return next_; }

    // Seconds into the current cycle (0..totalTime), not counting delays.
    double currentTime() const { return currentTime_; }
    // Seconds of one cycle.
    double totalTime() const { return totalTime_; }
    // The eased ratio of the current cycle (0 before the start).
    double progress() const;
    // Index of the current cycle: -1 before the start, then 0, 1, ...
    int currentCycle() const { return cycle_; }
    bool isStarted() const { return cycle_ >= 0; }

    void advanceTime(double seconds) override;
    bool isComplete() const override { return finished_; }
    const void* target() const override { return target_; }
    bool isTween() const override { return true; }
    AnimatablePtr takeNext() override;
    AnimatablePtr cutFollowUps(const void* target) override;

private:
    struct Property {
        float* field = nullptr;
        std::function<float()> get;
        std::function<void(float)> set;
        float start = 0;
        float end = 0;
    };

    DisplayObject& displayTarget(const char* what) const;
    void readStartValues();
    void applyRatio();
    // Runs `callback` (a copy, so that it may replace itself); false when the
    // tween must not go on (dropped from its clock or its object destroyed).
    bool call(const Callback& callback) {
        if (callback) run(callback);
        return !halted();
    }
    static void run(const Callback& callback);
    bool halted();
    bool targetGone() const { return guarded_ && guard_.expired(); }
    // Whether an advance may run code of others (a callback, a property's
    // accessors, or the release of a follow-up), which may drop this tween's
    // last owner.
    bool mayRunOthers() const {
        return onStart || onUpdate || onRepeat || onComplete || accessors_ || next_;
    }
    void finish(bool completed);

    const void* target_;
    DisplayObject* object_;
    std::weak_ptr<DisplayObject> guard_;
    bool guarded_ = false;
    Transition transition_;
    double totalTime_;
    double currentTime_ = 0;
    double waiting_;  // seconds of delay (or repeat delay) left before time moves the cycle
    double delay_ = 0;
    double repeatDelay_ = 0;
    int repeatCount_ = 1;
    int cycle_ = -1;
    bool reverse_ = false;
    bool roundToInt_ = false;
    bool accessors_ = false;  // a property with get and set functions
    bool finished_ = false;
    bool droppedAtStart_ = false;  // dropped before this advance: advanced by hand, not by a clock
    std::vector<Property> properties_;
    TweenPtr next_;
};

}  // namespace eng
