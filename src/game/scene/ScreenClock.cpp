/*
 * Tries the screen's own stage first, then the renderer's, so callers must handle null when both
 * are absent.
 */
#include "scene/ScreenClock.h"

#include "app/Manager.h"
#include "engine/display/Stage.h"
#include "engine/host/GpuLayer.h"

eng::Juggler* globalClockFor(const eng::DisplayObject& screen) {
    if (eng::Stage* stage = screen.stage()) return &stage->juggler();
    if (Manager::_renderer) return &Manager::_renderer->stage().juggler();
    return nullptr;
}
