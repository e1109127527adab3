#pragma once
// An animation clock: holds animations and advances them together.
//
// Safe to change from inside its own advance: an animation added during an
// advance first moves in the next one; removing or purging during an advance
// takes effect at once (a removed animation is not advanced again).

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"

namespace eng {

class Tween;
class DelayedCall;

class Juggler : public Animatable {
public:
    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adding an animation that the clock already holds changes nothing.
    void add(const AnimatablePtr& animation);
    void remove(const Animatable* animation);
    bool contains(const Animatable* animation) const;
    // Removes every tween whose target is `target`.
    void removeTweens(const void* target);
    // Removes every animation (tweens and delayed calls) whose target is `target`.
    void removeByTarget(const void* target);
    // Drops every animation; no completion action of theirs runs.
    void purge();
    // Number of animations held (those removed but not yet compacted are not counted).
    std::size_t size() const;

    // Calls `fn` after `delay` seconds of this clock; `owner` (optional) ties the
    // call to an object so that the call goes when the object goes.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> fn, double delay,
                                           const void* owner = nullptr);

    void advanceTime(double seconds) override;
    double elapsedTime() const { return elapsed_; }

    // Drops the animations of `target` from every clock that exists (called when
    // a display object is disposed or destroyed).
    static void forgetTargetEverywhere(const void* target);

private:
    void compact();

    std::vector<AnimatablePtr> objects_;
    double elapsed_ = 0;
    int advancing_ = 0;       // depth of advanceTime calls in progress
    unsigned generation_ = 0; // raised by purge, so an advance knows it was purged
};

using JugglerPtr = std::shared_ptr<Juggler>;

}  // namespace eng
