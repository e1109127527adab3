#pragma once
// The whole game on a headless host (a 480 x 800 device unless started on
// another), booted to the title, with a stage opened as the stage select
// would and played up to the end of its Start sign. Touches go through the
// host as a finger's would.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/ReplayRunner.h"
#include "app/SoundManager.h"
#include "engine/assets/Resources.h"
#include "engine/host/Files.h"
#include "engine/host/Host.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"
#include "support/HeadlessGame.h"
#include "support/ScratchFolder.h"

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // Boots a game on a device of `width` x `height` pixels, with a save
    // folder of its own; stop() ends it and removes the folder.
    void start(int width = 480, int height = 800) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        documents_ = std::make_unique<ScratchFolder>("velmo-play");
        ASSERT_FALSE(documents_->path().empty());
        eng::Files::setDocumentsDir(documents_->path());
        DataManager::reset();
        eng::HostConfig config = HeadlessGame::config(1, documents_->path());
        config.width = width;
        config.height = height;
        game_ = std::make_unique<HeadlessGame>(config);
        host_ = &game_->host();
        runner_ = &game_->runner();
        std::string error;
        ASSERT_TRUE(game_->boot(error)) << error;
    }
    void stop() {
        runner_ = nullptr;
        host_ = nullptr;
        game_.reset();
        eng::Files::setDocumentsDir("");
        DataManager::reset();
        SoundManager::isSE = true;
        documents_.reset();
    }

    void open(unsigned stage) {
        std::string error;
        ASSERT_TRUE(runner_->startStage(stage, error)) << error;
    }

    Scene& scene() { return *runner_->scene(); }
    StageBase& stage() { return *runner_->stage(); }
    FrogBase& frog(unsigned i = 0) { return *stage().frog[i]; }
    eng::Host& host() { return *host_; }
    // The current frog's point on the screen.
    eng::Point frogOnScreen(unsigned i = 0) {
        return {frog(i).x + scene().mainLayer->x, frog(i).y + scene().mainLayer->y};
    }
    void frames(int n) { host_->advance(n); }
    // Runs frames until `done` holds; false after `limit` frames.
    template <class F>
    bool until(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            host_->advance(1);
        }
        return done();
    }
    // Frames until the current frog has landed from its flight.
    bool untilRest(int limit = 600) {
        return until([&] { return !frog().isBulletStone(); }, limit);
    }

    std::unique_ptr<ScratchFolder> documents_;
    std::unique_ptr<HeadlessGame> game_;
    eng::Host* host_ = nullptr;
    ReplayRunner* runner_ = nullptr;  // the game's
};
