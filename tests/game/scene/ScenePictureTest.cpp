// The pictures of the running game through the headless host: the title stand-in
// after the loading chain, and the pause panel slid in over a stage.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/Game.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/Velmo_mobile.h"
#include "engine/host/Host.h"
#include "scene/Scene.h"

namespace {

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    Uint32 p = 0;
    std::memcpy(&p, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(ScenePicture, TitleAfterTheChainThenThePausePanelOverAStage) {
    const auto docs = std::filesystem::temp_directory_path() / "velmo-scene-picture";
    std::filesystem::remove_all(docs);
    eng::HostConfig config;
    config.headless = true;
    config.documentsDir = docs.string();
    eng::Host host(config);
    Velmo_mobile shell(host);
    shell.onApplicationComplete();
    auto* game = dynamic_cast<Game*>(Manager::_renderer->root());
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 90 && !(game->scene() && game->scene()->menu); ++i) host.advanceFrame();
    Scene* scene = game->scene();
    ASSERT_NE(scene, nullptr);
    host.advance(45);
    ASSERT_EQ(scene->scene, SceneManager::TITLE);
    ASSERT_TRUE(host.saveScreenshot((docs / "title.png").string()));

    scene->make(SceneManager::SCENE_STAGE, 1, scene->world);
    for (int i = 0; i < 150 && scene->isPause; ++i) host.advanceFrame();
    ASSERT_FALSE(scene->isPause);
    host.advance(20);  // the pause controls fade in
    ASSERT_TRUE(host.saveScreenshot((docs / "stage.png").string()));
    // The stage's sky and theme picture now cover the scene's sand-coloured
    // quad: a light pixel, faded in, that is not the sand colour.
    const SDL_Color back = pixel(host.surface(), 240, 300);
    EXPECT_GT(back.r + back.g + back.b, 3 * 150);
    EXPECT_FALSE(back.r == 0xE3 && back.g == 0xCA && back.b == 0x95);

    scene->pauseFunc();
    host.advance(15);
    ASSERT_TRUE(host.saveScreenshot((docs / "pause.png").string()));
    // The green panel at alpha 0.8 over the veil and the stage's sand colour.
    const SDL_Color c = pixel(host.surface(), 40, 700);
    EXPECT_GT(c.g, c.r);
    EXPECT_GT(c.g, c.b);
    if (!std::getenv("VELMO_KEEP_PICTURES")) std::filesystem::remove_all(docs);
}

}  // namespace
