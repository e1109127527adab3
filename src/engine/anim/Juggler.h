#pragma once
// An animation clock: holds animations (tweens, delayed calls, other clocks)
// and advances them together. A clock is attached to another by adding it to
// it, detached by removing it; while detached its animations stand still.
//
// Safe to change from inside its own advance: an animation added during an
// advance first moves in the next one; removing or purging during an advance
// takes effect at once (a removed animation is not advanced again, and one
// removed from inside its own callback stops there). When an animation
// completes, its follow-up (a tween's next tween) joins this clock, unless the
// animation was removed from it meanwhile (a purge included): a purge inside a
// completion drops the whole chain. Removed animations are released only after
// the clock's bookkeeping is done, so their destructors may use the clock too.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"

namespace eng {

class DelayedCall;
class DisplayObject;

class Juggler : public Animatable, public std::enable_shared_from_this<Juggler> {
public:
    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // Adding an animation that the clock already holds changes nothing.
    void add(const AnimatablePtr& animation);
    void remove(const Animatable* animation);
    bool contains(const Animatable* animation) const;
    // Removes every tween whose target is `target`, and cuts the tweens of
    // `target` out of the chains waiting behind the others.
    void removeTweens(const void* target);
    // As removeTweens, and removes the delayed calls owned by `target` too.
    void removeByTarget(const void* target);
    // Drops every animation; no completion action of theirs runs.
    void purge();
    // Number of animations held (those removed but not yet compacted are not counted).
    std::size_t size() const;

    // Makes a tween, adds it to this clock and hands it back for setting up.
    TweenPtr tween(const void* target, double seconds, Transition transition = Transition::Linear);
    TweenPtr tween(DisplayObject* target, double seconds, Transition transition = Transition::Linear);
    TweenPtr tween(std::nullptr_t, double seconds, Transition transition = Transition::Linear);

    // Calls `fn` after `delay` seconds of this clock; `owner` (optional) ties the
    // call to an object so that the call goes when the object goes.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> fn, double delay,
                                           const void* owner = nullptr);

    void advanceTime(double seconds) override;
    // Seconds this clock has been advanced in all.
    double elapsedTime() const { return elapsed_; }

    // Drops the animations of `target` from every clock that exists (called when
    // a display object is disposed or destroyed).
    static void forgetTargetEverywhere(const void* target);

private:
    // Moves the animations of `target` (only tweens when `tweensOnly`) and the
    // chain links cut for it into `released`, marking them dropped.
    void takeTarget(const void* target, bool tweensOnly, std::vector<AnimatablePtr>& released);
    void compact();
    // After a removal: compacts now, or while an advance runs keeps `released`
    // alive (in the graveyard) until it ends.
    void settle(std::vector<AnimatablePtr>& released);

    std::vector<AnimatablePtr> objects_;
    std::vector<AnimatablePtr> graveyard_;  // removed during an advance, released at its end
    double elapsed_ = 0;
    int advancing_ = 0;  // depth of advanceTime calls in progress
};

using JugglerPtr = std::shared_ptr<Juggler>;

}  // namespace eng
