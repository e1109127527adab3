#pragma once
// The whole game on a headless host, launched as the desktop entry point
// launches it: the host made from a config, the game's shell made and its
// application started. Frames run until a condition holds (the title open,
// or on show and touchable). When it goes, the shell and the host go and the
// game's global hooks into them are cleared, so the next game starts clean.
// Shared by the tests and the benchmarks that boot the game.

#include <memory>

#include "app/Game.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/Velmo_mobile.h"
#include "engine/host/Host.h"
#include "scene/Scene.h"

class HeadlessGame {
public:
    explicit HeadlessGame(const eng::HostConfig& config)
        : host_(std::make_unique<eng::Host>(config)), shell_(std::make_unique<Velmo_mobile>(*host_)) {
        shell_->onApplicationComplete();
    }
    ~HeadlessGame() {
        shell_.reset();
        Manager::_renderer = nullptr;
        Manager::destroyCallBack = nullptr;
        Manager::backKeyCallBack = nullptr;
        Manager::keyListenerId = 0;
        host_.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    eng::Host& host() { return *host_; }
    Game* game() const { return Manager::_renderer ? dynamic_cast<Game*>(Manager::_renderer->root()) : nullptr; }
    Scene* scene() const {
        Game* g = game();
        return g ? g->scene() : nullptr;
    }

    // The scene is made and shows its menu (the title, once booted).
    bool titleOpen() const {
        Scene* s = scene();
        return s && s->menu;
    }
    // The title is on show, touchable and no longer covered.
    bool titleInteractive() const {
        Scene* s = scene();
        return s && s->scene == SceneManager::TITLE && s->menu && s->touchable && s->quad && !s->quad->visible;
    }
    // Runs frames until `done` holds, at most `limit` of them; whether it holds.
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) host_->advanceFrame();
        return done();
    }

private:
    std::unique_ptr<eng::Host> host_;
    std::unique_ptr<Velmo_mobile> shell_;
};
