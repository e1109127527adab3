/*
 * Answers where a touch is in an object's own space, and which touch of an event belongs to an
 * object or its descendants, by walking up the parent chain.
 */
#include "engine/display/TouchEvent.h"

#include "engine/display/Sprite.h"

namespace eng {

namespace {
bool isInside(const DisplayObject* object, const DisplayObject* container) {
    // Starts at the object itself, so an object counts as inside itself.
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == container) return true;
    return false;
}
Point toSpace(const DisplayObject* space, float gx, float gy) {
    if (!space) return {gx, gy};
    return space->globalToLocal({gx, gy});
}
}  // namespace

Point Touch::getLocation(const DisplayObject* space) const { return toSpace(space, globalX, globalY); }

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return toSpace(space, previousGlobalX, previousGlobalY);
}

// A null `target` accepts the first touch. The pointer refers into this event and lasts no longer
// than it.
const Touch* TouchEvent::getTouch(const DisplayObject* target) const {
    for (const Touch& t : touches_)
        if (!target || isInside(t.target, target)) return &t;
    return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, TouchPhase phase) const {
    for (const Touch& t : touches_)
        if (t.phase == phase && (!target || isInside(t.target, target))) return &t;
    return nullptr;
}

}  // namespace eng
