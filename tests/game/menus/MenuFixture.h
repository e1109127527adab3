#pragma once
// A headless host with a plain root on its GPU layer, the real atlases of the
// menus loaded as the game loads them, sounds recorded, and a temporary
// documents folder for the save files. Touches and frames go through the host.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/display/Sprite.h"
#include "engine/host/Files.h"
#include "engine/host/Host.h"

class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        eng::Audio::reset();
        SoundManager::loadSound();
        Asset::destroy();
        Asset::currentScene = SceneManager::NONE;
        Asset::loadLoading(nullptr);
        eng::AssetSet::finishAll();
        Asset::loadGlobalAssets(nullptr);
        eng::AssetSet::finishAll();
    }
    static void TearDownTestSuite() { Asset::destroy(); }

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-menus-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        eng::Files::setDocumentsDir(dir_.string());

        eng::HostConfig config;
        config.headless = true;
        config.renderEveryFrame = false;
        host_ = std::make_unique<eng::Host>(config);
        eng::GpuLayer& gpu = host_->createGpuLayer([] { return std::make_shared<eng::Sprite>(); },
                                                   SDL_Rect{0, 0, 480, 800}, 480, 800);
        gpu.start();
        Manager::_renderer = &gpu;
        Manager::Init(&host_->nativeStage());
        Manager::backKeyCallBack = nullptr;
        Manager::menuKeyCallBack = nullptr;
        Manager::destroyCallBack = nullptr;
        Manager::keyListenerId = host_->addKeyDownListener([](eng::KeyEvent& e) { Manager::onDeviceKeyDown(e); });
        SoundManager::isSE = true;
        DataManager::reset();
        eng::Audio::clearPlayed();
    }

    void TearDown() override {
        Manager::backKeyCallBack = nullptr;
        Manager::menuKeyCallBack = nullptr;
        Manager::destroyCallBack = nullptr;
        Manager::keyListenerId = 0;
        root().removeChildren(true);
        Manager::_renderer = nullptr;
        host_.reset();
        eng::Files::setDocumentsDir("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        SoundManager::isSE = true;
        DataManager::reset();
    }

    // Loads the scene set of a screen (title, stage select) as a scene change does.
    static void loadScene(const std::string& name) {
        if (!Asset::loadAssets(name)) {
            Asset::manager->loadQueue(nullptr);
            eng::AssetSet::finishAll();
        }
    }

    eng::Sprite& root() { return *static_cast<eng::Sprite*>(Manager::_renderer->root()); }
    eng::Host& host() { return *host_; }

    // A tap: down and up at one point, one frame apart.
    void tap(float x, float y) {
        host_->touchDown(x, y);
        host_->advance(1);
        host_->touchUp(x, y);
    }
    // The centre of an object on screen.
    static eng::Point centreOf(const eng::DisplayObject& o) {
        const eng::Rectangle b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const eng::DisplayObject& o) {
        const eng::Point p = centreOf(o);
        tap(p.x, p.y);
    }

    // Saves the frame as NAME.png (in $VELMO_SHOT_DIR when set) and gives it in ARGB8888 (freed by the caller).
    SDL_Surface* picture(const std::string& name) {
        const char* env = std::getenv("VELMO_SHOT_DIR");
        const std::filesystem::path folder = env && *env ? std::filesystem::path(env) : dir_;
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (name + ".png");
        EXPECT_TRUE(host().saveScreenshot(file.string()));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return argb;
    }

    // Names of the sound files played since the last clear, in order ("select", ...).
    static std::vector<std::string> playedSounds() {
        std::vector<std::string> keys;
        for (const eng::Audio::Playback& p : eng::Audio::played())
            keys.push_back(std::filesystem::path(eng::Audio::path(p.sound)).stem().string());
        return keys;
    }

    // Writes a progress file in which stage i + 1 has stars[i] best stars
    // (cleared when above 0), then reads the files back as at start-up.
    void writeProgress(const std::vector<unsigned>& stars) {
        DataManager::reset();
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (stars[i] > 0) DataManager::saveClearData(static_cast<unsigned>(i + 1), stars[i]);
        DataManager::reset();
        DataManager::Init();
    }

    std::filesystem::path dir_;

private:
    std::unique_ptr<eng::Host> host_;
};
