// The running game through the headless host: the title stand-in after the
// loading chain, a stage and its pause panel (pictures), a retry and the
// teardown on the way back to the title.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/Game.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/host/Host.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "scene/Scene.h"
#include "support/HeadlessGame.h"

namespace {

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    Uint32 p = 0;
    std::memcpy(&p, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(ScenePicture, TitleAfterTheChainThenAStageWithItsPausePanelRetryAndTeardown) {
    const auto docs = std::filesystem::temp_directory_path() / "velmo-scene-picture";
    std::filesystem::remove_all(docs);
    eng::HostConfig config;
    config.headless = true;
    config.documentsDir = docs.string();
    HeadlessGame headless(config);
    eng::Host& host = headless.host();
    Game* game = headless.game();
    ASSERT_NE(game, nullptr);
    headless.runUntil([&] { return headless.titleOpen(); }, 90);
    Scene* scene = game->scene();
    ASSERT_NE(scene, nullptr);
    host.advance(45);
    ASSERT_EQ(scene->scene, SceneManager::TITLE);
    ASSERT_TRUE(host.saveScreenshot((docs / "title.png").string()));

    Manager::cancelTutorial = true;  // a picture of the stage, not of its tutorial
    scene->make(SceneManager::SCENE_STAGE, 1, scene->world);
    Manager::cancelTutorial = false;
    for (int i = 0; i < 150 && scene->isPause; ++i) host.advanceFrame();
    ASSERT_FALSE(scene->isPause);
    host.advance(20);  // the pause controls fade in
    ASSERT_TRUE(host.saveScreenshot((docs / "stage.png").string()));
    // The black cover is gone: the stage shows all over the screen.
    for (auto [x, y] : {std::pair{40, 300}, std::pair{240, 400}, std::pair{440, 700}}) {
        const SDL_Color c = pixel(host.surface(), x, y);
        EXPECT_GT(c.r + c.g + c.b, 3 * 60) << x << "," << y;
    }

    scene->pauseFunc();
    host.advance(15);
    ASSERT_TRUE(host.saveScreenshot((docs / "pause.png").string()));
    // The green panel at alpha 0.8 over the veil and the stage's sand colour.
    const SDL_Color c = pixel(host.surface(), 40, 700);
    EXPECT_GT(c.g, c.r);
    EXPECT_GT(c.g, c.b);

    // Retry from the open panel, then leave for the title: the stage world
    // keeps only its ground body and the contact lists are empty.
    scene->reTryStage();
    for (int i = 0; i < 90 && scene->isPause; ++i) host.advanceFrame();
    EXPECT_FALSE(scene->isPause);
    ASSERT_NE(scene->stage(), nullptr);
    EXPECT_GT(scene->world->engine().GetBodyCount(), 1);
    scene->make(SceneManager::TITLE, 1, scene->world);
    EXPECT_EQ(scene->stage(), nullptr);
    EXPECT_EQ(scene->world->engine().GetBodyCount(), 1);
    EXPECT_EQ(scene->world->engine().GetJointCount(), 0);
    EXPECT_TRUE(KSContactListener::BeginContactList.empty() && KSContactListener::EndContactList.empty() &&
                KSContactListener::PostSolveContactList.empty());
    host.advance(60);
    EXPECT_NE(scene->menu, nullptr);
    if (!std::getenv("VELMO_KEEP_PICTURES")) std::filesystem::remove_all(docs);
}

}  // namespace
