#pragma once
// The root of the GPU layer and the composition root of the game: when it
// joins the stage it runs the loading chain, which creates the objects that
// live for the run and opens the title.

#include "engine/display/Sprite.h"

namespace eng {
class NativeStage;
}

class Game : public eng::Sprite {
public:
    Game();

    // The host's native stage (set by the boot object).
    static eng::NativeStage* stage;
    // Development: a stage number above 0 opens that stage directly
    // (StageView) instead of running the loading chain.
    static unsigned devStage;

    bool hasStarted() const { return started_; }

private:
    void init();
    bool started_ = false;
};
