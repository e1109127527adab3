#pragma once
// A touch of one finger (the desktop mouse is touch 0) and the bubbling event
// that carries it to the touched object and its parents.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/display/Event.h"

namespace eng {

// Cancelled: the host took the touch away before it ended (the application
// went to the background, the window lost focus). It comes where Ended
// would, at the last point, and nothing it began is to complete: no tap
// fires, no shot goes, a drag stops where it is.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;          // logical stage coordinates
    float previousGlobalX = 0, previousGlobalY = 0;
    DisplayObject* target = nullptr;         // fixed when the touch begins

    // This touch's position in the space of `space` (nullptr: the stage).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
};

class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches)
        : Event(EventType::TOUCH, true), touches_(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return touches_; }
    // The first touch whose target is `target` or lies inside it, in `phase`
    // when one is given; nullptr when there is none.
    const Touch* getTouch(const DisplayObject* target) const;
    const Touch* getTouch(const DisplayObject* target, TouchPhase phase) const;

private:
    std::vector<Touch> touches_;
};

}  // namespace eng
