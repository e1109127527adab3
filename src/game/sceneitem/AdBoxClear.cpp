/*
 * Builds an ad unit once, then lets reLoad() swap the offer and its image without rebuilding the
 * frame.
 */
#include "sceneitem/AdBoxClear.h"

#include "app/Manager.h"

AdBoxClear::AdBoxClear(AdItemPtr offer) : AdUnit(std::move(offer)) {
    IconSize = ICON_SIZE;
    addFrame("AdBox", ICON_X, ICON_Y);
    make();
}

void AdBoxClear::make() {
    addTouchLayer(TOUCH_WIDTH, TOUCH_HEIGHT);
    y = Manager::HEIGHT - height() - 5;
}

void AdBoxClear::reLoad(AdItemPtr offer) {
    // A null offer is replaced by an empty item, so `data` still points to something.
    data = offer ? std::move(offer) : std::make_shared<AdItem>();
    setImage();
}
