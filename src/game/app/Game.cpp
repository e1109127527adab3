#include "app/Game.h"

#include "engine/display/Event.h"

eng::NativeStage* Game::stage = nullptr;

Game::Game() {
    addEventListener(eng::EventType::ADDED_TO_STAGE, [this](eng::Event&) { init(); });
}

void Game::init() {
    if (started_) return;
    started_ = true;
    // The loading chain (atlases, worlds, save files, the scene) starts here.
}
