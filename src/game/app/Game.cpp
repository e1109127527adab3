/*
 * Drives start-up as a chain of callbacks: joining the stage sets step 1, the first frame starts
 * the first load, and each finished load raises step_ and runs the method that starts the next
 * one. The shared step_ decides which callback may still act, so late or repeated reports do
 * nothing. With devStage set the chain is skipped and step_ stays 0.
 */
#include "app/Game.h"

#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/StageView.h"
#include "chara/ClearPoint.h"
#include "chara/Coin.h"
#include "engine/display/Event.h"
#include "engine/host/NativeStage.h"
#include "gimmick/GManager.h"
#include "physics/KSWorld.h"
#include "scene/Scene.h"
#include "tutorial/Tutorial.h"

eng::NativeStage* Game::stage = nullptr;
unsigned Game::devStage = 0;
Game::Loads Game::loads;
SceneBase::ScreenFactory Game::screenFactory;

Game::Game() {
    addEventListener(eng::EventType::ADDED_TO_STAGE, [this](eng::Event&) { init(); });
}

Game::~Game() {
    // scene_ is null when the chain never reached its end. Both worlds are still alive here:
    // members are destroyed after this body, and scene_ is released before the worlds it uses.
    if (scene_) scene_->destroy();
}

Asset::Progress Game::whenDone(int step, void (Game::*next)()) {
    // A load may report after this Game is gone (the asset sets outlive it).
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, step, next](double ratio) {
        // The alive test comes first because step_ belongs to a Game that may be gone.
        if (alive.expired() || ratio < 1 || step_ != step) return;
        // Raised before the call, since the next load may report 1 at once: afterLoading passes
        // whenDone(2), which acts only if step_ is already 2.
        ++step_;
        (this->*next)();
    };
}

void Game::init() {
    // Joining the stage a second time must not restart the chain.
    if (started_) return;
    started_ = true;
    if (devStage) {
        if (stage)
            if (eng::DisplayObject* text = stage->getChildByName(STARTUP_TEXT)) text->removeFromParent(true);
        addChild(std::make_shared<StageView>(devStage));
        return;
    }
    step_ = 1;
    loadingText_ = std::make_shared<eng::TextField>(200.0f, 100.0f, "Loading", eng::Fonts::DEFAULT_FONT, 24.0f,
                                                    0xFFFFFF);
    loadingText_->x = Manager::WIDTH / 2.0f - 100;
    loadingText_->y = Manager::HEIGHT / 2.0f - 50;
    loadingText_->touchable = false;
    addChild(loadingText_);
    // The loading atlas loads from the first frame on: a load this small would
    // otherwise end before the first frame is drawn, and "Loading" never show.
    firstFrame_ = addEventListener(eng::EventType::ENTER_FRAME, [this](eng::Event&) {
        removeEventListener(eng::EventType::ENTER_FRAME, firstFrame_);
        loads.loading(whenDone(1, &Game::afterLoading));
    });
}

void Game::afterLoading() {
    loadingText_->removeFromParent(true);
    loadingText_.reset();
    const double step = 1.0 / Manager::FPS;
    stageWorld_ = std::make_unique<KSWorld>(0, Manager::GRAVITY, step);
    previewWorld_ = std::make_unique<KSWorld>(0, Manager::GRAVITY, step);
    GManager::init(*stageWorld_);
    DataManager::Init();
    loads.global(whenDone(2, &Game::afterGlobal));
}

void Game::afterGlobal() { loads.effect(whenDone(3, &Game::afterEffect)); }

void Game::afterEffect() { loads.skin(whenDone(4, &Game::afterSkin)); }

void Game::afterSkin() {
    Coin::Init();
    ClearPoint::Init();
    scene_ = std::make_shared<Scene>(screenFactory);
    // The scene gets plain pointers to both worlds; this Game keeps owning them.
    scene_->fakeWorld = previewWorld_.get();
    scene_->tutorialStart = [](unsigned stageNumber, const std::string& sceneName, std::function<void()> done) {
        return Tutorial::make(stageNumber, sceneName, [done](bool) {
            if (done) done();
        });
    };
    if (stage)
        if (eng::DisplayObject* text = stage->getChildByName(STARTUP_TEXT)) text->removeFromParent(true);
    addChild(scene_);
    scene_->make(SceneManager::TITLE, SceneManager::STAGE_1, stageWorld_.get());
}
