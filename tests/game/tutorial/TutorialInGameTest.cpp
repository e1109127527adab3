// The tutorial in the running game: entering stage 1 shows it over the hidden
// scene, whose frame loop waits; after its pages the stage shows and runs; a
// retry shows none, and entering the still uncleared stage again shows it again.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/host/Host.h"
#include "engine/movie/MoviePlayer.h"
#include "scene/Scene.h"
#include "support/HeadlessGame.h"
#include "tutorial/Tutorial.h"

namespace {

TEST(TutorialInGame, ShownOnEveryEntryOfAnUnclearedStageButNotOnRetry) {
    const auto docs = std::filesystem::temp_directory_path() / "velmo-tutorial-in-game";
    std::filesystem::remove_all(docs);
    eng::HostConfig config;
    config.headless = true;
    config.renderEveryFrame = false;
    config.documentsDir = docs.string();
    HeadlessGame headless(config);
    eng::Host& host = headless.host();
    Game* game = headless.game();
    ASSERT_NE(game, nullptr);
    headless.runUntil([&] { return headless.titleOpen(); }, 120);
    Scene* scene = game->scene();
    ASSERT_NE(scene, nullptr);

    scene->make(SceneManager::SCENE_STAGE, 1, scene->world);
    ASSERT_TRUE(Tutorial::isShowing());
    EXPECT_TRUE(scene->isTutorial);
    EXPECT_FALSE(scene->visible);
    EXPECT_FALSE(Manager::_renderer->isStarted());
    host.advance(60);  // the stage is built underneath meanwhile
    for (int press = 0; press < 4; ++press) {
        const eng::Rectangle ok = Tutorial::movie()->instance("ok")->getBounds(Tutorial::movie());
        host.touchDown(ok.x + ok.width / 2, ok.y + ok.height / 2);
        host.touchUp(ok.x + ok.width / 2, ok.y + ok.height / 2);
        host.advance(3);
    }
    host.advance(40);
    EXPECT_FALSE(Tutorial::isShowing());
    EXPECT_FALSE(scene->isTutorial);
    EXPECT_TRUE(scene->visible);
    EXPECT_TRUE(Manager::_renderer->isStarted());

    scene->reTryStage();
    host.advance(5);
    EXPECT_FALSE(Tutorial::isShowing()) << "a retry shows no tutorial";

    scene->make(SceneManager::STAGE_SELECT, 1, scene->world);
    EXPECT_FALSE(Tutorial::isShowing());
    host.advance(60);
    scene->make(SceneManager::SCENE_STAGE, 1, scene->world);
    EXPECT_TRUE(Tutorial::isShowing()) << "stage 1 is still uncleared";
    host.advance(90);  // the loads under way end with this host
    Tutorial::destroy();
    Manager::_renderer->start();
    std::filesystem::remove_all(docs);
}

}  // namespace
