#pragma once
// The root of the GPU layer and the composition root of the game: when it
// joins the stage it runs the loading chain, which creates the objects that
// live for the run (both physics worlds, the save-file state, the one scene
// object) between the loads and ends by opening the title.

#include <functional>
#include <memory>

#include "app/Asset.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "scene/SceneBase.h"

namespace eng {
class NativeStage;
}
class KSWorld;
class Scene;

class Game : public eng::Sprite {
public:
    // The four loads of the chain, in order. Each reports ratios to its
    // progress function, the last one 1. Tests may replace them.
    struct Loads {
        std::function<void(Asset::Progress)> loading = Asset::loadLoading;
        std::function<void(Asset::Progress)> global = Asset::loadGlobalAssets;
        std::function<void(Asset::Progress)> effect = Asset::loadEffect;
        std::function<void(Asset::Progress)> skin = Asset::loadSkinAssets;
    };

    // Name of the start-up text on the native stage, removed when the title opens.
    static constexpr const char* STARTUP_TEXT = "Initializing";

    Game();
    ~Game() override;

    // The host's native stage (set by the boot object).
    static eng::NativeStage* stage;
    // Development: a stage number above 0 opens that stage directly
    // (StageView) instead of running the loading chain.
    static unsigned devStage;
    // The loads and the screens that the next Game uses.
    static Loads loads;
    static SceneBase::ScreenFactory screenFactory;

    bool hasStarted() const { return started_; }
    // The step of the chain reached: 0 before init, 1 to 4 while loading
    // (the first load starts on the first frame, with "Loading" shown), 5 once
    // the title is opened.
    int chainStep() const { return step_; }
    Scene* scene() const { return scene_.get(); }
    KSWorld* stageWorld() const { return stageWorld_.get(); }
    KSWorld* previewWorld() const { return previewWorld_.get(); }

private:
    void init();
    // Runs `next` at the first report of 1 while the chain is at `step`.
    Asset::Progress whenDone(int step, void (Game::*next)());
    void afterLoading();
    void afterGlobal();
    void afterEffect();
    void afterSkin();

    bool started_ = false;
    int step_ = 0;
    std::shared_ptr<eng::TextField> loadingText_;
    ListenerId firstFrame_ = 0;  // starts the first load
    std::unique_ptr<KSWorld> stageWorld_, previewWorld_;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by the load callbacks
};
