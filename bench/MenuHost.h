#pragma once
// A headless host with the GPU layer the menus draw into and the menus'
// assets loaded (the loading screen's, the global ones and the stage
// select's; the skin screen's and the effects' on request), the save data
// fresh (star total 0), for the benchmarks of the menu screens. Frames of
// logic do not draw: a benchmark draws when it measures drawing.

#include <SDL.h>

#include <memory>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/display/Sprite.h"
#include "engine/host/Host.h"

struct MenuHost {
    struct Sets {
        bool skins = false;  // the skin screen's atlases and the effects
    };

    explicit MenuHost(Sets sets) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        eng::HostConfig config;
        config.headless = true;
        config.renderEveryFrame = false;
        host = std::make_unique<eng::Host>(config);
        eng::GpuLayer& gpu = host->createGpuLayer([] { return std::make_shared<eng::Sprite>(); },
                                                  SDL_Rect{0, 0, 480, 800}, 480, 800);
        gpu.start();
        Manager::_renderer = &gpu;
        Manager::Init(&host->nativeStage());
        Asset::currentScene = SceneManager::NONE;
        Asset::loadLoading(nullptr);
        Asset::loadGlobalAssets(nullptr);
        if (sets.skins) {
            Asset::loadSkinAssets(nullptr);
            Asset::loadEffect(nullptr);
        }
        eng::AssetSet::finishAll();
        if (!Asset::loadAssets(SceneManager::STAGE_SELECT)) {
            Asset::manager->loadQueue(nullptr);
            eng::AssetSet::finishAll();
        }
        DataManager::reset();
    }

    eng::Sprite& root() { return *static_cast<eng::Sprite*>(Manager::_renderer->root()); }

    std::unique_ptr<eng::Host> host;
};
