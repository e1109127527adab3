#pragma once
// One of the three ad boxes of the clear screen: frame "AdBox" with a
// 100-unit icon, touchable over 120 x 106 units. The screen gives it another
// offer at every showing (reLoad) and places it.

#include "ad/AdUnit.h"

class AdBoxClear : public AdUnit {
public:
    static constexpr unsigned ICON_SIZE = 100;
    static constexpr float ICON_X = 10, ICON_Y = 10;
    static constexpr float TOUCH_WIDTH = 120, TOUCH_HEIGHT = 106;

    explicit AdBoxClear(AdItemPtr offer);
    void make();
    // Shows another offer (and its icon).
    void reLoad(AdItemPtr offer);
};
