#pragma once
// The drag service: a registry of the bodies the player may drag ("pick
// bodies", by pick key such as "box2"), and while a drag lasts one mouse
// joint that ties the grabbed body to the touch point. Positions given to
// the handlers are stage pixels.
//
// Two states: idle and dragging. A grab that hits a registered body starts a
// drag; a release or reset ends it. The registry holds handles, so a body the
// world has destroyed since it was registered is never grabbed, and a drag
// whose body (and so joint) was destroyed still ends with the release.

#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "physics/KSRef.h"

class KSWorld;

class KMouse {
public:
    KMouse() = delete;

    static constexpr double maxForce = 5;  // newtons

    // Keeps the world to drag in and ends a drag of an earlier world;
    // called each time a scene is made.
    static void init(KSWorld& world);
    static KSWorld* getWorld() { return world; }
    // Stores `body` (a body of the world given to init) under `key`; the same
    // key replaces the body before. Refused, with a warning, without a world
    // or for a body that is not in it.
    static void addPickBody(const std::string& key, b2Body* body);
    // Empties the registry and ends a drag, silently.
    static void reset();

    // Tries to grab a registered body under (x, y); true when a drag began
    // (and "mouse" played). Bodies are tried in registration order.
    static bool onMouseDown(double x, double y);
    // Moves the drag target to (x, y); true while the dragged body is held.
    static bool onMouseLoop(double x, double y);
    // Ends the drag; true (and "mouse" played) when one was active. The
    // position is not used.
    static bool onMouseUp(double x, double y);

    static bool isDragging() { return dragging; }
    // The live drag joint (null when idle or when its body is gone).
    static b2MouseJoint* getJoint();
    // The body registered under `key`, or null (none, or destroyed since).
    static b2Body* pickBody(const std::string& key);
    // The keys registered, in registration order.
    static std::vector<std::string> pickKeys();

    // The grabbed point of the dragged body, world metres.
    static inline b2Vec2 pickPoint{0, 0};

private:
    static inline KSWorld* world = nullptr;
    static inline std::vector<std::pair<std::string, KSBodyRef>> jointBody;
    static inline KSJointRef joint;  // the drag joint; reads null once the world lost it
    static inline bool dragging = false;
};
