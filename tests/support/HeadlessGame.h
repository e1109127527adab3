#pragma once
// The whole game on a headless host, launched as the desktop entry point
// launches it: the host made from a config, the game's shell made and its
// application started, and a replay runner on the host. Frames run until a
// condition holds (the title open, or on show and touchable). When it goes,
// the runner, the shell and the host go and the game's global hooks into
// them are cleared, so the next game starts clean.
// The one boot of the headless game that the tests, the benchmarks and the
// stage tools (solver, stage probe, shot probe, contact sheet) share.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Asset.h"
#include "app/Game.h"
#include "app/Manager.h"
#include "app/ReplayRunner.h"
#include "app/SceneManager.h"
#include "app/Velmo_mobile.h"
#include "engine/assets/Resources.h"
#include "engine/host/Host.h"
#include "scene/Scene.h"
#include "support/ScratchFolder.h"

class HeadlessGame {
public:
    explicit HeadlessGame(const eng::HostConfig& config)
        : host_(std::make_unique<eng::Host>(config)), shell_(std::make_unique<Velmo_mobile>(*host_)) {
        shell_->onApplicationComplete();
        runner_ = std::make_unique<ReplayRunner>(*host_);
    }
    ~HeadlessGame() {
        runner_.reset();
        shell_.reset();
        Asset::destroy();  // as the game does when it exits: the next game loads its own
        Manager::_renderer = nullptr;
        Manager::destroyCallBack = nullptr;
        Manager::backKeyCallBack = nullptr;
        Manager::keyListenerId = 0;
        host_.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Dummy video and audio drivers (unless the environment names others) and
    // the resources under `assets` (unless VELMO_ASSETS names a folder): what
    // a run without a window or a sound device needs before its host is made.
    static void useDummyDevices(const char* assets) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (const char* env = std::getenv("VELMO_ASSETS"); !env || !*env) eng::Resources::setRoot(assets);
    }
    // A host that draws only when a picture is taken, its save files in
    // `documents`, its random source seeded with `seed`.
    static eng::HostConfig config(std::uint64_t seed, const std::string& documents) {
        eng::HostConfig c;
        c.headless = true;
        c.renderEveryFrame = false;
        c.documentsDir = documents;
        c.seed = seed;
        return c;
    }

    eng::Host& host() { return *host_; }
    ReplayRunner& runner() { return *runner_; }
    Game* game() const { return Manager::_renderer ? dynamic_cast<Game*>(Manager::_renderer->root()) : nullptr; }
    Scene* scene() const {
        Game* g = game();
        return g ? g->scene() : nullptr;
    }

    // Runs frames until the title is open and its loading chain done (as the
    // runner waits for it); false with the reason in `error`.
    bool boot(std::string& error) { return runner_->boot(error); }

    // A stage tool's game, booted to the title: dummy devices, the resources
    // under `assets` (see useDummyDevices), the random source seeded with
    // `seed` and a scratch save folder of its own that goes with the game, so
    // a tool never touches the player's save. Null, with the reason in
    // `error`, when it could not boot.
    static std::unique_ptr<HeadlessGame> forTool(std::uint64_t seed, const char* assets, std::string& error) {
        useDummyDevices(assets);
        auto documents = std::make_unique<ScratchFolder>("velmo-tool");
        if (documents->path().empty()) {
            error = "cannot make a save folder in the temporary folder";
            return nullptr;
        }
        auto game = std::make_unique<HeadlessGame>(config(seed, documents->path()));
        game->documents_ = std::move(documents);
        if (!game->boot(error)) return nullptr;
        return game;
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
    std::unique_ptr<ScratchFolder> documents_;  // declared first: it goes after the host
    std::unique_ptr<eng::Host> host_;
    std::unique_ptr<Velmo_mobile> shell_;
    std::unique_ptr<ReplayRunner> runner_;
};
