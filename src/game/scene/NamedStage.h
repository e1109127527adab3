#pragma once
// A stage that shows only its name: it stands for the stage in play until the
// stage builder exists, so that the whole stage lifecycle runs end to end.

#include "scene/SceneStage.h"

class NamedStage : public SceneStage {
public:
    NamedStage(unsigned stage, KSWorld& world);

    void make(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer, eng::Sprite& changeLayer,
              eng::Sprite& tileLayer, KSWorld& world, KSWorld* fakeWorld) override;
    void reMake(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer,
                eng::Sprite& changeLayer) override;
    void destroy() override;
    void clearWorld(KSWorld& world) override;
    std::vector<eng::Point> setStartCameraPosition() override;
    eng::Point frogPosition(unsigned i) const override;

    // One step (1/15 s, 10 and 10 iterations) with the forces cleared, then
    // every body but the ground body and every joint destroyed.
    static void clearStageWorld(KSWorld& world);

private:
    void build(eng::Sprite& frogLayer);
    unsigned stage_;
    std::shared_ptr<eng::DisplayObject> label_;
};
