#pragma once
// The stage in play as the scene object sees it: a StageBase built from the
// stage record, with the scene's hand-outs passed on to it.

#include <memory>

#include "scene/SceneStage.h"
#include "scene/StageBase.h"

class StagePlay : public SceneStage {
public:
    StagePlay(unsigned stage, KSWorld& world);

    void make(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer, eng::Sprite& changeLayer,
              eng::Sprite& tileLayer, KSWorld& world, KSWorld* fakeWorld) override;
    void reMake(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer,
                eng::Sprite& changeLayer) override;
    void destroy() override;
    void clearWorld(KSWorld& world) override;
    std::vector<eng::Point> setStartCameraPosition() override;
    eng::Point frogPosition(unsigned i) const override;
    StageBase* base() override { return base_.get(); }

private:
    void handOut();
    std::unique_ptr<StageBase> base_;
};
