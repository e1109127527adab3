#pragma once
// The drag service: a registry of the bodies the player may drag ("pick
// bodies", by pick key such as "box2"), and while a drag lasts one mouse
// joint that ties the grabbed body to the touch point. Positions given to
// the handlers are stage pixels.

#include <map>
#include <string>

#include <box2d/box2d.h>

#include "physics/KSRef.h"

class KSWorld;

class KMouse {
public:
    KMouse() = delete;

    static constexpr double maxForce = 5;  // newtons

    // Keeps the world to drag in; called each time a scene is made.
    static void init(KSWorld& world);
    // Stores `body` under `key` (the same key replaces the body before).
    static void addPickBody(const std::string& key, b2Body* body);
    // Empties the registry and ends a drag, silently.
    static void reset();

    // True when a drag began on a registered body under (x, y).
    static bool onMouseDown(double x, double y);
    // Moves the drag target; true while a drag is active.
    static bool onMouseLoop(double x, double y);
    // Ends the drag; true when one was active.
    static bool onMouseUp(double x, double y);

    static bool isDragging() { return joint.get() != nullptr; }
    static const std::map<std::string, b2Body*>& pickBodies() { return jointBody; }

    // The grabbed point of the dragged body, world metres.
    static inline b2Vec2 pickPoint{0, 0};

private:
    static inline KSWorld* world = nullptr;
    static inline std::map<std::string, b2Body*> jointBody;
    static inline KSJointRef joint;  // the drag joint; reads null once the world lost it
};
