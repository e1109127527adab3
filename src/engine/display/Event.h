#pragma once
// Events of the display list: a type name, the object it was dispatched on and
// the one whose listeners run now. Bubbling events climb the parent chain until
// a listener stops them.

#include <string>

namespace eng {

class DisplayObject;

namespace EventType {
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED = "added";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED = "removed";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* TOUCH = "touch";
inline constexpr const char* TRIGGERED = "triggered";
inline constexpr const char* COMPLETE = "complete";
}  // namespace EventType

class Event {
public:
    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    DisplayObject* target() const { return target_; }
    DisplayObject* currentTarget() const { return currentTarget_; }

    // The parents of the current target hear nothing more of this event.
    void stopPropagation() { stopped_ = true; }
    // Not even the other listeners of the current target run.
    void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
    bool isStopped() const { return stopped_; }
    bool isStoppedImmediately() const { return stoppedImmediate_; }

private:
    friend class DisplayObject;
    std::string type_;
    bool bubbles_;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    DisplayObject* target_ = nullptr;
    DisplayObject* currentTarget_ = nullptr;
};

}  // namespace eng
