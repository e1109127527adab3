// The real game on the headless host, from boot through the menus: the title,
// the settings panel, the stage select of a crafted progress file with its
// pages, a stage opened from a leaf, and the way back to the title. A picture
// of each screen is written (to $VELMO_SHOT_DIR when set) and checked.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Game.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/host/Files.h"
#include "engine/host/Host.h"
#include "scene/Scene.h"
#include "scene/Settings.h"
#include "scene/StageSelect.h"
#include "scene/Title.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;

// Mean colour of a logical rectangle of the 480 x 800 picture.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb meanColour(SDL_Surface* s, int x0, int y0, int w, int h) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Rgb m;
    for (int y = y0; y < y0 + h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = x0; x < x0 + w; ++x) {
            m.r += (row[x] >> 16) & 0xFF;
            m.g += (row[x] >> 8) & 0xFF;
            m.b += row[x] & 0xFF;
        }
    }
    SDL_FreeSurface(argb);
    const double n = static_cast<double>(w) * h;
    return {m.r / n, m.g / n, m.b / n};
}

class GameMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string pattern = (fs::temp_directory_path() / "velmo-game-menus-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        const char* shots = std::getenv("VELMO_SHOT_DIR");
        shotDir_ = shots && *shots ? fs::path(shots) : dir_ / "shots";
        fs::create_directories(shotDir_);

        // A progress file: stages 1-13 cleared with 3, 2, 1, 3, ... stars.
        eng::Files::setDocumentsDir((dir_ / "docs").string());
        DataManager::reset();
        for (unsigned n = 1; n <= 13; ++n) DataManager::saveClearData(n, 3 - (n - 1) % 3);
        DataManager::reset();
        SoundManager::isSE = true;

        eng::HostConfig config;
        config.headless = true;
        config.documentsDir = (dir_ / "docs").string();
        game_ = std::make_unique<HeadlessGame>(config);
        host_ = &game_->host();
    }

    void TearDown() override {
        host_ = nullptr;
        game_.reset();
        eng::Files::setDocumentsDir("");
        DataManager::reset();
        SoundManager::isSE = true;
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    Scene* scene() { return game_->scene(); }
    template <class T>
    T* menu() {
        Scene* s = scene();
        return s ? dynamic_cast<T*>(s->menu.get()) : nullptr;
    }

    // Runs frames until `done` holds; false after `seconds` of game time.
    bool until(const std::function<bool()>& done, double seconds = 15) {
        for (int i = 0; i < seconds * 30; ++i) {
            if (done()) return true;
            host_->advance(1);
        }
        return done();
    }

    void tapOn(const eng::DisplayObject& o) {
        const eng::Rectangle b = o.getBounds(nullptr);
        host_->touchDown(b.x + b.width / 2, b.y + b.height / 2);
        host_->advance(1);
        host_->touchUp(b.x + b.width / 2, b.y + b.height / 2);
    }

    // Writes the current frame as NAME.png and gives the picture (freed by the caller).
    SDL_Surface* shot(const std::string& name) {
        const fs::path file = shotDir_ / (name + ".png");
        EXPECT_TRUE(host_->saveScreenshot(file.string())) << file;
        return IMG_Load(file.c_str());
    }

    fs::path dir_, shotDir_;
    std::unique_ptr<HeadlessGame> game_;
    eng::Host* host_ = nullptr;
};

TEST_F(GameMenusTest, TitleSettingsStageSelectStageAndBack) {
    // The title, once its fade-in is over.
    ASSERT_TRUE(until([&] { return menu<Title>() && menu<Title>()->startButton(); })) << "no title";
    host_->advance(45);
    SDL_Surface* title = shot("title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(meanColour(title, 0, 0, 480, 800).g, 100) << "the title is not shown";
    SDL_FreeSurface(title);

    // Settings slides in over the title and goes again with Close.
    tapOn(*menu<Title>()->settingsButton());
    host_->advance(30);
    auto* panel = dynamic_cast<Settings*>(scene()->settingStage.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->onButton());
    SDL_Surface* settings = shot("settings");
    const Rgb paper = meanColour(settings, 0, 300, 480, 300);  // the panel's own colour, 0xFBF4D0
    EXPECT_NEAR(paper.r, 0xFB, 12);
    EXPECT_NEAR(paper.g, 0xF4, 12);
    EXPECT_NEAR(paper.b, 0xD0, 12);
    SDL_FreeSurface(settings);
    tapOn(*panel->onButton());
    EXPECT_FALSE(SoundManager::isSE);
    tapOn(*panel->closeButton());
    host_->advance(30);
    EXPECT_FALSE(panel->visible);
    SoundManager::isSE = true;

    // Start: the stage select with the progress file's leaves.
    tapOn(*menu<Title>()->startButton());
    ASSERT_TRUE(until([&] { return menu<StageSelect>() && menu<StageSelect>()->layer(); })) << "no stage select";
    host_->advance(45);
    StageSelect& select = *menu<StageSelect>();
    EXPECT_TRUE(select.button()[12]->isClear);
    EXPECT_TRUE(select.button()[13]->unlock);
    EXPECT_FALSE(select.button()[14]->unlock);
    SDL_Surface* page1 = shot("select_page1");
    const Rgb header = meanColour(page1, 150, 0, 180, 10);  // the band above the heading
    EXPECT_NEAR(header.r, 0x7C, 12);
    EXPECT_NEAR(header.g, 0xBD, 12);
    EXPECT_NEAR(header.b, 0x27, 12);
    SDL_FreeSurface(page1);

    tapOn(*select.next());
    host_->advance(20);
    EXPECT_EQ(select.currentPage(), 1u);
    SDL_FreeSurface(shot("select_page2"));
    tapOn(*select.next());
    host_->advance(20);
    tapOn(*select.next());
    host_->advance(20);
    EXPECT_EQ(select.currentPage(), 3u);
    SDL_FreeSurface(shot("select_page4"));
    for (int i = 0; i < 3; ++i) {
        tapOn(*select.prev());
        host_->advance(20);
    }
    EXPECT_EQ(select.currentPage(), 0u);

    // Back key on the stage select: the title again.
    host_->pressBack();
    ASSERT_TRUE(until([&] { return menu<Title>() && menu<Title>()->startButton(); })) << "no way home";
    host_->advance(45);
    tapOn(*menu<Title>()->startButton());
    ASSERT_TRUE(until([&] { return menu<StageSelect>() && menu<StageSelect>()->layer(); }));
    host_->advance(45);

    // A cleared leaf opens its stage.
    StageSelect& again = *menu<StageSelect>();
    tapOn(*again.button()[1]->button());
    ASSERT_TRUE(until([&] { return scene()->scene == SceneManager::SCENE_STAGE && !scene()->menu; }));
    EXPECT_EQ(scene()->currentStage, 2u);
    host_->advance(60);
    SDL_Surface* stage = shot("stage2");
    ASSERT_NE(stage, nullptr);
    SDL_FreeSurface(stage);
}

}  // namespace
