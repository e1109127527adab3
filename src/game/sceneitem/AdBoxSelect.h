#pragma once
// The ad box at the bottom of the stage-select screen: frame "AdBoxStage",
// an 80-unit icon, the offer's title beside it, touchable across the whole
// 480 x 106 band. Made for one offer; the screen calls setImage after making it.

#include "ad/AdUnit.h"

class AdBoxSelect : public AdUnit {
public:
    static constexpr unsigned ICON_SIZE = 80;
    static constexpr float ICON_X = 85, ICON_Y = 14;
    static constexpr float TITLE_WIDTH = 160, TITLE_HEIGHT = 95;
    static constexpr float TOUCH_WIDTH = 480, TOUCH_HEIGHT = 106;
    static constexpr float TITLE_SIZE = 24;
    // Longest title shown, in characters; the rest is cut.
    static constexpr std::size_t MAX_TITLE_CHARS = 100;

    explicit AdBoxSelect(AdItemPtr offer);
    void make();
};
