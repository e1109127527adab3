/*
 * A touch asks the shared callback for the opposite zoom state, and the pictures swap only when it
 * agrees, so their visibility is also the record of the current state.
 */
#include "chara/ZoomBtn.h"

#include "app/Asset.h"
#include "engine/display/TouchEvent.h"

ZoomBtn::ZoomBtn() {
    zoomIn = std::make_shared<eng::Image>(Asset::getTexture("zoom_in"));
    zoomOut = std::make_shared<eng::Image>(Asset::getTexture("zoom_out"));
    zoomIn->visible = false;
    addChild(zoomIn);
    addChild(zoomOut);
    pivotX = zoomIn->width() / 2;
    pivotY = zoomIn->height() / 2;
    addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) {
        if (auto* touch = dynamic_cast<eng::TouchEvent*>(&e)) onTouch(*touch);
    });
}

void ZoomBtn::onTouch(eng::TouchEvent& event) {
    if (!event.getTouch(this, eng::TouchPhase::Began)) return;
    // The button starts with zoomIn hidden, so the first request passes true.
    const bool wantOut = !zoomIn->visible;
    if (!callback || !callback(wantOut)) return;
    zoomIn->visible = !zoomIn->visible;
    zoomOut->visible = !zoomOut->visible;
}
