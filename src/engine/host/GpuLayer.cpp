/*
 * Fits a stage of fixed logical size into a rectangle of device pixels, and advances and draws it
 * only while started. stageToDevice() is the one mapping between the two spaces: drawing uses it
 * forwards and deviceToLogical() uses its inverse. It is rebuilt from the viewport on each call,
 * so a changed viewport takes effect at once.
 */
#include "engine/host/GpuLayer.h"

namespace eng {

GpuLayer::GpuLayer(RootFactory rootFactory, SDL_Rect viewport, float logicalWidth, float logicalHeight)
    : rootFactory_(std::move(rootFactory)),
      viewport_(viewport),
      stage_(std::make_shared<Stage>(logicalWidth, logicalHeight)) {}

void GpuLayer::start() {
    started_ = true;
    // A start after stop() keeps the root made earlier. If the factory gave null, the next start
    // asks it again.
    if (!root_ && rootFactory_) {
        root_ = rootFactory_();
        if (root_) stage_->addChild(root_);
    }
}

Matrix GpuLayer::stageToDevice() const {
    // With a viewport of 960 x 1600 at (0, 100) and a stage of 480 x 800 both scales are 2, so
    // logical (10, 20) lands on pixel (20, 140).
    const float sx = static_cast<float>(viewport_.w) / stage_->stageWidth();
    const float sy = static_cast<float>(viewport_.h) / stage_->stageHeight();
    return Matrix(sx, 0, 0, sy, static_cast<float>(viewport_.x), static_cast<float>(viewport_.y));
}

Point GpuLayer::deviceToLogical(float px, float py) const { return stageToDevice().inverted().transform(px, py); }

Point GpuLayer::logicalToDevice(float lx, float ly) const { return stageToDevice().transform(lx, ly); }

void GpuLayer::advanceTime(double seconds) {
    if (started_) stage_->advanceTime(seconds);
}

void GpuLayer::render(Renderer& renderer) {
    if (!started_) return;
    renderer.pushClip({static_cast<float>(viewport_.x), static_cast<float>(viewport_.y),
                       static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)});
    if (stage_->color != 0x000000) {
        Point c[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
        const Matrix m = stageToDevice();
        c[0] = m.transform(0, 0);
        c[1] = m.transform(stage_->stageWidth(), 0);
        c[2] = m.transform(0, stage_->stageHeight());
        c[3] = m.transform(stage_->stageWidth(), stage_->stageHeight());
        const std::uint32_t col = stage_->color;
        renderer.drawQuad(nullptr, c, 0, 0, 1, 1,
                          SDL_Color{static_cast<Uint8>(col >> 16), static_cast<Uint8>(col >> 8),
                                    static_cast<Uint8>(col), 255});
    }
    RenderContext ctx{renderer};
    stage_->render(ctx, stageToDevice(), 1.0f);
    renderer.popClip();
}

}  // namespace eng
