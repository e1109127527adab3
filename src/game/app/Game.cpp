#include "app/Game.h"

#include "app/StageView.h"
#include "engine/host/NativeStage.h"
#include "engine/display/Event.h"

eng::NativeStage* Game::stage = nullptr;
unsigned Game::devStage = 0;

Game::Game() {
    addEventListener(eng::EventType::ADDED_TO_STAGE, [this](eng::Event&) { init(); });
}

void Game::init() {
    if (started_) return;
    started_ = true;
    if (devStage) {
        if (stage) stage->removeChildren(true);  // the start-up text
        addChild(std::make_shared<StageView>(devStage));
        return;
    }
    // The loading chain (atlases, worlds, save files, the scene) starts here.
}
