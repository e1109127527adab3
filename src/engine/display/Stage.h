#pragma once
// The root of a display tree: a logical size, a background colour, the global
// animation clock, the per-frame (enter-frame) broadcast and touch dispatch.

#include <map>

#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"

namespace eng {

class Stage : public Sprite {
public:
    Stage(float width, float height, std::uint32_t color = 0x000000);
    ~Stage() override;

    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    void setStageSize(float w, float h) { width_ = w; height_ = h; }
    std::uint32_t color = 0x000000;

    // The global clock: advanced by the elapsed seconds of every frame.
    Juggler& juggler() { return *juggler_; }
    const JugglerPtr& jugglerPtr() const { return juggler_; }

    // One frame: advances the global clock, then sends ENTER_FRAME to every
    // object on this stage that listens for it, in order of registration.
    void advanceTime(double seconds);

    // A touch at a logical point. Began picks the target (top-most touchable
    // object, the stage itself when nothing else is hit); later phases of the
    // same touch id go to that target. The event bubbles to its parents.
    void processTouch(int id, TouchPhase phase, float x, float y);
    // Ends every touch in progress as Cancelled, at its last point (for
    // example when the application goes to the background).
    void cancelTouches();

    DisplayObject* hitTest(const Point& local) override;

    static void registerEnterFrame(DisplayObject* object);
    static void unregisterEnterFrame(DisplayObject* object);

private:
    float width_, height_;
    JugglerPtr juggler_;
    struct ActiveTouch {
        Touch touch;
        std::weak_ptr<DisplayObject> target;
        DisplayObject* rawTarget = nullptr;
    };
    std::map<int, ActiveTouch> touches_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace eng
