#pragma once
// A handle to a body or joint of a KSWorld that reads null once the world has
// destroyed it: through destroyBody or destroyJoint, with a body it was joined
// to, or by clearWorld. Copies share one slot, so every holder sees the end.
// Converts to the raw pointer for Box2D calls; check it before use.

#include <memory>

class KSWorld;

template <class T>
class KSRef {
public:
    KSRef() = default;

    T* get() const { return slot_ ? *slot_ : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    // Drops this holder's share (the body or joint itself is untouched).
    void reset() { slot_.reset(); }

private:
    friend class KSWorld;
    explicit KSRef(std::shared_ptr<T*> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<T*> slot_;
};

class b2Body;
class b2Joint;
using KSBodyRef = KSRef<b2Body>;
using KSJointRef = KSRef<b2Joint>;
