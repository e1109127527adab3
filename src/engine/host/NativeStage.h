#pragma once
// The native layer: a stage in device pixels drawn above the GPU layer (the
// start-up text, the tutorial movie).

#include "engine/display/Stage.h"

namespace eng {

class NativeStage : public Stage {
public:
    NativeStage(float deviceWidth, float deviceHeight) : Stage(deviceWidth, deviceHeight) {}
    // Nothing of the native layer is hit where it shows nothing: only objects
    // placed on it take touches, never the native stage itself.
    DisplayObject* hitTest(const Point& local) override { return Sprite::hitTest(local); }
};

}  // namespace eng
