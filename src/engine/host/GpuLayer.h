#pragma once
// The GPU display layer: a logical stage (480 x 800 in this game) scaled
// uniformly into a viewport of device pixels, with a root object made when the
// layer first starts. Stopped, it neither advances nor draws.

#include <SDL.h>

#include <functional>

#include "engine/display/Stage.h"

namespace eng {

class GpuLayer {
public:
    using RootFactory = std::function<DisplayObjectPtr()>;

    // `viewport` in device pixels; the stage gets the logical size.
    GpuLayer(RootFactory rootFactory, SDL_Rect viewport, float logicalWidth, float logicalHeight);

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    DisplayObject* root() const { return root_.get(); }

    const SDL_Rect& viewport() const { return viewport_; }
    void setViewport(const SDL_Rect& v) { viewport_ = v; }
    int antiAliasing = 0;
    int frameRate = 30;

    // The first start makes the root and adds it to the stage.
    void start();
    void stop() { started_ = false; }
    bool isStarted() const { return started_; }

    // Logical stage point of a device pixel, and back.
    Point deviceToLogical(float px, float py) const;
    Point logicalToDevice(float lx, float ly) const;
    // Maps logical stage space into device pixels.
    Matrix stageToDevice() const;

    void advanceTime(double seconds);
    void render(Renderer& renderer);

private:
    RootFactory rootFactory_;
    SDL_Rect viewport_;
    StagePtr stage_;
    DisplayObjectPtr root_;
    bool started_ = false;
};

}  // namespace eng
