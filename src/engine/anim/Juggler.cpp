#include "engine/anim/Juggler.h"

#include <algorithm>
#include <utility>

#include "engine/anim/DelayedCall.h"

namespace eng {

namespace {
std::vector<Juggler*>& liveJugglers() {
    // Never destroyed: static clocks may still unregister while the program exits.
    static auto* list = new std::vector<Juggler*>;
    return *list;
}
}  // namespace

Juggler::Juggler() { liveJugglers().push_back(this); }

Juggler::~Juggler() {
    // Leaving the registry comes first, so a destructor run below that calls
    // forgetTargetEverywhere no longer reaches this clock.
    auto& list = liveJugglers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Released here, while the clock is still whole, in case a destructor calls it.
    std::vector<AnimatablePtr> released = std::move(objects_);
    objects_.clear();
}

void Juggler::add(const AnimatablePtr& animation) {
    // A clock holding itself would advance itself without end. Emptied slots do not count as held,
    // so an animation removed during an advance can be added again and gets a new slot at the end.
    if (!animation || animation.get() == this || contains(animation.get())) return;
    animation->dropped_ = false;
    objects_.push_back(animation);
}

void Juggler::remove(const Animatable* animation) {
    std::vector<AnimatablePtr> released;
    for (auto& o : objects_)
        if (o && o.get() == animation) {
            o->dropped_ = true;
            released.push_back(std::move(o));
        }
    settle(released);
}

void Juggler::settle(std::vector<AnimatablePtr>& released) {
    if (!advancing_) {
        compact();
        return;  // `released` goes with its owner's frame
    }
    // An advance is walking the list by plain pointers: what goes waits for its end.
    for (auto& r : released) graveyard_.push_back(std::move(r));
    released.clear();
}

bool Juggler::contains(const Animatable* animation) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const AnimatablePtr& o) { return o.get() == animation; });
}

void Juggler::takeTarget(const void* target, bool tweensOnly, std::vector<AnimatablePtr>& released) {
    for (auto& o : objects_) {
        if (!o) continue;
        if (o->target() == target && (!tweensOnly || o->isTween())) {
            o->dropped_ = true;
            released.push_back(std::move(o));
        } else if (AnimatablePtr cut = o->cutFollowUps(target)) {
            released.push_back(std::move(cut));
        }
    }
    if (!advancing_) compact();
    else for (auto& r : released) graveyard_.push_back(r);  // alive until the advance ends
}

void Juggler::removeTweens(const void* target) {
    // Animations without a target report nullptr, so a null argument would match all of those
    // tweens.
    if (!target) return;
    std::vector<AnimatablePtr> released;
    takeTarget(target, true, released);
}

void Juggler::removeByTarget(const void* target) {
    if (!target) return;
    std::vector<AnimatablePtr> released;
    takeTarget(target, false, released);
}

void Juggler::purge() {
    std::vector<AnimatablePtr> released;
    released.reserve(objects_.size());
    for (auto& o : objects_)
        if (o) {
            o->dropped_ = true;
            released.push_back(std::move(o));
        }
    if (!advancing_) objects_.clear();
    else for (auto& r : released) graveyard_.push_back(std::move(r));
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const AnimatablePtr& o) { return o != nullptr; }));
}

TweenPtr Juggler::tween(const void* target, double seconds, Transition transition) {
    TweenPtr t = Tween::create(target, seconds, transition);
    add(t);
    return t;
}

TweenPtr Juggler::tween(DisplayObject* target, double seconds, Transition transition) {
    TweenPtr t = Tween::create(target, seconds, transition);
    add(t);
    return t;
}

// A plain nullptr converts equally well to const void* and DisplayObject*, so without this
// overload such a call would be ambiguous.
TweenPtr Juggler::tween(std::nullptr_t, double seconds, Transition transition) {
    return tween(static_cast<const void*>(nullptr), seconds, transition);
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> fn, double delay, const void* owner) {
    auto call = std::make_shared<DelayedCall>(std::move(fn), delay, owner);
    add(call);
    return call;
}

void Juggler::advanceTime(double seconds) {
    const auto self = weak_from_this().lock();  // a callback may drop the clock's last owner
    elapsed_ += seconds;
    ++advancing_;
    const std::size_t n = objects_.size();  // animations added now wait for the next advance
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        // A plain pointer: one removed in its own callbacks waits in the
        // graveyard until the advance is over, so it lives on meanwhile.
        Animatable* current = objects_[i].get();
        if (!current) continue;
        current->advanceTime(seconds);
        if (!current->isComplete()) continue;
        // Still in its slot means it was not removed (nor purged) meanwhile.
        if (objects_[i].get() != current) continue;
        AnimatablePtr done = std::move(objects_[i]);
        if (AnimatablePtr next = done->takeNext()) add(next);
        graveyard_.push_back(std::move(done));
    }
    --advancing_;
    if (!advancing_) {
        compact();
        // Released only now, and by a swap: a destructor may come back to the clock.
        std::vector<AnimatablePtr> gone;
        gone.swap(graveyard_);
    }
}

void Juggler::compact() {
    // std::remove keeps the remaining order, so animations go on advancing in the order they were
    // added.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Juggler::forgetTargetEverywhere(const void* target) {
    // Most objects that go have no animation at all: no clock needs a look.
    if (!target || !Animatable::anyFor(target)) return;
    // Collected first and released after the walk: a released animation may own
    // objects whose destructors come back here.
    std::vector<AnimatablePtr> released;
    for (Juggler* j : liveJugglers()) j->takeTarget(target, false, released);
}

}  // namespace eng
