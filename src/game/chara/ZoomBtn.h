#pragma once
// The in-game button that toggles the stage's overview zoom. It shows
// "zoom_out" at normal scale and "zoom_in" while zoomed out, and reacts when
// a touch begins on it.

#include <functional>
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace eng {
class TouchEvent;
}

class ZoomBtn : public eng::Sprite {
public:
    // (zoomOut) -> accepted; the scene fills it. A refused request leaves the
    // pictures as they are.
    static inline std::function<bool(bool zoomOut)> callback;

    ZoomBtn();

    eng::ImagePtr zoomIn;
    eng::ImagePtr zoomOut;

private:
    void onTouch(eng::TouchEvent& event);
};

using ZoomBtnPtr = std::shared_ptr<ZoomBtn>;
