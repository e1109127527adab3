#pragma once
// Hands Box2D's contact events to the game's contact callbacks, kept in four
// static lists shared by every instance (an instance holds nothing).
//
// A callback takes (bodyA, bodyB) in Box2D's fixture order, which means
// nothing, so callbacks test both orders. Begin callbacks run only when both
// bodies carry a tag; end, pre-solve and post-solve callbacks run for every
// pair and must accept an untagged body. A callback that gives true is taken
// out of its list at once and the walk goes on with the entry after it.

#include <functional>
#include <vector>

#include <box2d/box2d.h>

class KSContactListener : public b2ContactListener {
public:
    using ContactCallback = std::function<bool(b2Body* bodyA, b2Body* bodyB)>;
    using ContactFunction = bool (*)(b2Body* bodyA, b2Body* bodyB);
    // A callback, and the plain function it holds (the game's own callbacks
    // are plain functions: they are called straight, with no copy of the
    // std::function to keep it alive while it runs).
    struct Entry {
        ContactCallback callback;
        ContactFunction function = nullptr;
    };
    using ContactList = std::vector<Entry>;

    static inline ContactList BeginContactList;
    static inline ContactList EndContactList;
    static inline ContactList PreSolveContactList;
    static inline ContactList PostSolveContactList;

    // Empties the four lists (stage load and retry, before registering).
    static void resetContactListener();
    // Append a callback to the end of its list.
    static void addBeginContactListener(ContactCallback callback);
    static void addEndContactListener(ContactCallback callback);
    static void addPreSolveContactListener(ContactCallback callback);
    static void addPostSolveContactListener(ContactCallback callback);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    static void add(ContactList& list, ContactCallback callback);
    static void dispatch(ContactList& list, b2Contact* contact);
    // Counts resets, so that a walk notices its list was emptied under it.
    static inline unsigned resets = 0;
};
