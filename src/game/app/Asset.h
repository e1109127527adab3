#pragma once
// The game's texture stores and lookup by name. Five asset sets: the scene set
// (the current screen's catalog, swapped when the scene name changes), the UI
// set (loading, interface, clear screen, pause), the skin set and the effect
// set (kept for the run), and the background set (rebuilt when the stage's
// background theme changes). The atlases drawn in play share texture pages.

#include <functional>
#include <string>

#include "engine/assets/AssetSet.h"

class Asset {
public:
    Asset() = delete;
    using Progress = eng::AssetSet::Progress;

    static eng::AssetSetPtr manager;        // scene set
    static eng::AssetSetPtr uiManager;      // UI set
    static eng::AssetSetPtr skinManager;    // skin set
    static eng::AssetSetPtr effectManager;  // effect set
    static eng::AssetSetPtr backManager;    // background set
    static std::string currentScene;        // scene whose catalog the scene set holds
    // The shared texture pages of the atlases drawn in play (the interface's
    // buttons, the frogs' skins and effects, the gimmicks, the background's
    // small pieces) and of the small bakes (shapes of one tile, texts), so
    // that a stage's pictures share a few draw calls.
    static eng::TexturePagesPtr playPages;

    static void loadLoading(Progress onProgress);
    static void loadGlobalAssets(Progress onProgress);
    static void loadEffect(Progress onProgress);
    static void loadSkinAssets(Progress onProgress);
    static bool hasLoadSkin();
    static bool hasLoadEffect();
    // Switches the scene set; true when it already holds that scene's catalog,
    // false when a new set was made and queued (the caller loads its queue).
    static bool loadAssets(const std::string& sceneName);
    // Makes the background set hold the theme of a stage number (0: the
    // title), rebuilt only when the theme changes; calls onComplete with 1
    // before returning.
    static void loadBackGround(unsigned stage, Progress onComplete);

    static eng::TexturePtr getTexture(const std::string& name);
    static eng::TexturePtr getTextureSkin(const std::string& name);
    static eng::TexturePtr getTextureEffect(const std::string& name);
    static eng::TexturePtr getBackGroundTexture(const std::string& name);

    // Releases each set that exists and forgets it.
    static void destroy();

private:
    static eng::TexturePtr find(const eng::AssetSetPtr& set, const std::string& name);
};
