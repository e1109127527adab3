#pragma once
// A development view of one stage, opened by the game binary's `--view N`
// before any menu: it loads what a stage needs at once, builds the stage with
// StageBase in a layer tree like the scene's, and runs a plain frame loop
// (background, frogs, per-frame lists, one physics step). The whole stage is
// fitted into the screen, so a screenshot shows all of it.

#include <memory>

#include "engine/display/Sprite.h"

class KSWorld;
class StageBase;

class StageView : public eng::Sprite {
public:
    explicit StageView(unsigned stage);
    ~StageView() override;

    // Loads the start-up sets, the skin and effect sets and the stage's scene
    // set, and prepares the coin and clear-point pictures (tests use it too).
    static void loadAssets();

    StageBase* stage() const { return stage_.get(); }
    KSWorld& world() const { return *world_; }
    // One frame of the plain loop.
    void step();
    // Leaves the stage and builds it anew, as opening it again does.
    void rebuild();
    // A retry in place (StageBase::reMake).
    void retry();

    eng::SpritePtr worldLayer, tileLayer, backLayer, frogLayer, coinLayer, changeLayer;

private:
    void open();
    void leave();

    unsigned number_;
    std::unique_ptr<KSWorld> world_;
    std::unique_ptr<StageBase> stage_;
};
