#pragma once
// Anything an animation clock (Juggler) can advance: tweens, delayed calls, clocks.

#include <memory>

namespace eng {

class Animatable;
using AnimatablePtr = std::shared_ptr<Animatable>;

class Animatable {
public:
    virtual ~Animatable();
    // Moves the animation on by `seconds` of clock time.
    virtual void advanceTime(double seconds) = 0;
    // True once the animation has finished; its clock then drops it.
    virtual bool isComplete() const { return false; }
    // The object this animation changes (nullptr for none); used to drop the
    // animations of an object that goes away.
    virtual const void* target() const { return nullptr; }
    virtual bool isTween() const { return false; }
    // A follow-up that joins the same clock when this one completes (a tween's
    // chained next tween). Called once, after completion.
    virtual AnimatablePtr takeNext() { return nullptr; }
    // Unlinks, from the follow-ups waiting in this animation's chain, the first
    // one that animates `target` (with everything chained after it) and hands it
    // back, so that a clock can release it once it is done walking its list.
    virtual AnimatablePtr cutFollowUps(const void* /*target*/) { return nullptr; }

    // True while a clock has dropped this animation (remove, removeTweens,
    // removeByTarget, purge) and none has added it again. An animation dropped
    // from inside one of its own callbacks stops there, mid-advance.
    bool dropped() const { return dropped_; }

    // Whether any live animation (held by a clock, chained, or anywhere else)
    // was made for `target`: a display object that goes without any has
    // nothing to drop from the clocks.
    static bool anyFor(const void* target);

protected:
    // Counts this animation as one for `target` (once, when it is made; the
    // target of an animation never changes).
    void countTarget(const void* target);

private:
    friend class Juggler;
    bool dropped_ = false;
    const void* counted_ = nullptr;
};

}  // namespace eng
