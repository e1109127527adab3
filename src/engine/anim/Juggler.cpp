#include "engine/anim/Juggler.h"

#include <algorithm>

#include "engine/anim/DelayedCall.h"

namespace eng {

namespace {
std::vector<Juggler*>& liveJugglers() {
    static std::vector<Juggler*> list;
    return list;
}
}  // namespace

Juggler::Juggler() { liveJugglers().push_back(this); }

Juggler::~Juggler() {
    auto& list = liveJugglers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Juggler::add(const AnimatablePtr& animation) {
    if (!animation || animation.get() == this || contains(animation.get())) return;
    objects_.push_back(animation);
}

void Juggler::remove(const Animatable* animation) {
    for (auto& o : objects_)
        if (o.get() == animation) o.reset();
    if (!advancing_) compact();
}

bool Juggler::contains(const Animatable* animation) const {
    return std::any_of(objects_.begin(), objects_.end(),
                       [&](const AnimatablePtr& o) { return o.get() == animation; });
}

void Juggler::removeTweens(const void* target) {
    if (!target) return;
    for (auto& o : objects_)
        if (o && o->isTween() && o->target() == target) o.reset();
    if (!advancing_) compact();
}

void Juggler::removeByTarget(const void* target) {
    if (!target) return;
    for (auto& o : objects_)
        if (o && o->target() == target) o.reset();
    if (!advancing_) compact();
}

void Juggler::purge() {
    ++generation_;
    if (advancing_) {
        for (auto& o : objects_) o.reset();
    } else {
        objects_.clear();
    }
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const AnimatablePtr& o) { return o != nullptr; }));
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> fn, double delay, const void* owner) {
    auto call = std::make_shared<DelayedCall>(std::move(fn), delay, owner);
    add(call);
    return call;
}

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    ++advancing_;
    const std::size_t n = objects_.size();  // animations added now wait for the next advance
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        AnimatablePtr current = objects_[i];  // keeps it alive through its own callbacks
        if (!current) continue;
        const unsigned generation = generation_;
        current->advanceTime(seconds);
        if (!current->isComplete()) continue;
        if (i < objects_.size() && objects_[i] == current) objects_[i].reset();
        if (generation != generation_) continue;  // purged meanwhile: no follow-ups
        if (AnimatablePtr next = current->takeNext()) add(next);
    }
    --advancing_;
    if (!advancing_) compact();
}

void Juggler::compact() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Juggler::forgetTargetEverywhere(const void* target) {
    for (Juggler* j : liveJugglers()) j->removeByTarget(target);
}

}  // namespace eng
