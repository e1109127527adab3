#pragma once
// Builds the leaf of one stage on the stage select: the leaf button with the
// stage number, three star icons, and a lock while the stage is closed. Holds
// the leaf's state; the leaf it returns is what is shown.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Sprite.h"

class StageButton {
public:
    // Called when an open leaf is tapped: cleared flag, level text, stage number.
    using Select = std::function<void(bool cleared, const std::string& level, unsigned stage)>;

    static constexpr float LABEL_SIZE = 30;
    static constexpr float SIDE_STAR_SCALE = 0.9f;
    static constexpr float MIDDLE_STAR_SCALE = 1.1f;
    static constexpr float LOCK_SCALE = 0.8f;

    bool isClear = false;
    std::string level;  // always empty
    unsigned currentStage = 0;
    bool unlock = false;
    Select callBack;

    // Builds the leaf of stage `n` centred at (x, y) with `starCount` lit stars.
    std::shared_ptr<eng::Sprite> setClear(bool clear, bool unlocked, unsigned starCount, float x, float y, unsigned n);

    // The parts of the leaf built last (for the screen and for tests).
    const std::shared_ptr<eng::Button>& button() const { return button_; }
    const std::shared_ptr<eng::Sprite>& leaf() const { return leaf_; }

private:
    std::shared_ptr<eng::Sprite> leaf_;
    std::shared_ptr<eng::Button> button_;
};
