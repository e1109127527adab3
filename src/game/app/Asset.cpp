/*
 * Builds the texture sets from the embedded catalogs and answers lookups by name. Each loader
 * queues catalogs on its set and starts that queue itself, except loadAssets, which leaves the
 * start to its caller. Sets made here are handed one shared page object, created on first need,
 * and lookups go straight to the set pointers, so a name asked for before its set exists gives
 * nullptr. destroy ends the cycle by dropping sets and pages together.
 */
#include "app/Asset.h"

#include "app/SceneManager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedBG.h"
#include "catalog/EmbedClear.h"
#include "catalog/EmbedEF.h"
#include "catalog/EmbedG.h"
#include "catalog/EmbedLoading.h"
#include "catalog/EmbedPause.h"
#include "catalog/EmbedStageSelect.h"
#include "catalog/EmbedTitle.h"
#include "catalog/EmbedUI.h"
#include "engine/display/BakedPicture.h"
#include "maker/BackGroundMaker.h"

// A placeholder made without the shared pages; the first scene change purges it and puts a set
// from makeSet in its place.
eng::AssetSetPtr Asset::manager = std::make_shared<eng::AssetSet>(1.0f, true);
eng::AssetSetPtr Asset::uiManager;
eng::AssetSetPtr Asset::skinManager;
eng::AssetSetPtr Asset::effectManager;
eng::AssetSetPtr Asset::backManager;
std::string Asset::currentScene = SceneManager::NONE;
eng::TexturePagesPtr Asset::playPages;

namespace {
// destroy leaves this name standing, so it counts only while backManager exists; loadBackGround
// tests both.
std::string backTheme;  // the theme whose atlases the background set holds

// Created on first use and again after destroy. Registering with BakedPicture in the same step
// keeps bakes and atlases on one object.
const eng::TexturePagesPtr& pages() {
    if (!Asset::playPages) {
        Asset::playPages = std::make_shared<eng::TexturePages>();
        eng::BakedPicture::setPages(Asset::playPages);  // the small bakes join them
    }
    return Asset::playPages;
}

// A set whose play atlases go to the play's pages.
eng::AssetSetPtr makeSet(bool mipmaps) {
    auto set = std::make_shared<eng::AssetSet>(1.0f, mipmaps);
    set->setPages(pages());
    return set;
}

eng::AssetSet& ensureUiSet() {
    if (!Asset::uiManager) Asset::uiManager = makeSet(true);
    return *Asset::uiManager;
}
}  // namespace

void Asset::loadLoading(Progress onProgress) {
    eng::AssetSet& ui = ensureUiSet();
    ui.enqueue(EmbedLoading::catalog());
    ui.loadQueue(std::move(onProgress));
}

void Asset::loadGlobalAssets(Progress onProgress) {
    // The same set loadLoading filled, not purged here, so the loading screen's pictures stay
    // available.
    eng::AssetSet& ui = ensureUiSet();
    ui.enqueue(EmbedUI::catalog());
    ui.enqueue(EmbedClear::catalog());
    ui.enqueue(EmbedPause::catalog());
    ui.loadQueue(std::move(onProgress));
}

void Asset::loadEffect(Progress onProgress) {
    if (effectManager) effectManager->purge();
    effectManager = makeSet(true);
    effectManager->enqueue(EmbedEF::catalog());
    effectManager->loadQueue(std::move(onProgress));
}

void Asset::loadSkinAssets(Progress onProgress) {
    if (skinManager) skinManager->purge();
    skinManager = makeSet(true);
    skinManager->enqueue(Embed::catalog());
    skinManager->loadQueue(std::move(onProgress));
}

// True from the moment loadSkinAssets has made the set, which is before its queue is started.
bool Asset::hasLoadSkin() { return skinManager != nullptr; }
bool Asset::hasLoadEffect() { return effectManager != nullptr; }

bool Asset::loadAssets(const std::string& sceneName) {
    if (currentScene == sceneName) return true;
    // Recorded before the queue is loaded, so a second call with the same name returns true even
    // if the caller has not loaded it yet.
    currentScene = sceneName;
    if (manager) manager->purge();
    manager = makeSet(true);
    if (sceneName == SceneManager::TITLE) manager->enqueue(EmbedTitle::catalog());
    else if (sceneName == SceneManager::STAGE_SELECT) manager->enqueue(EmbedStageSelect::catalog());
    else manager->enqueue(EmbedG::catalog());
    return false;
}

void Asset::loadBackGround(unsigned stage, Progress onComplete) {
    const std::string theme = BackGroundMaker::getBackGroungName(stage);
    // The next stage of the same theme keeps the pictures already decoded.
    if (backManager && theme == backTheme) {
        backManager->loadQueue(std::move(onComplete));  // empty: reports 1 at once
        return;
    }
    if (backManager) backManager->purge();
    backManager = makeSet(false);
    backTheme = theme;
    // The theme's own atlas is made without the shared pages; only the small objects' atlas below
    // is given them.
    if (auto atlas = EmbedBG::makeAtlas(theme)) backManager->addTextureAtlas("backAtlas", atlas);
    if (auto atlas = EmbedBG::makeAtlas(EmbedBG::back_obj, pages().get())) backManager->addTextureAtlas("backObjAtlas", atlas);
    backManager->loadQueue(std::move(onComplete));  // empty: reports 1 at once
}

eng::TexturePtr Asset::find(const eng::AssetSetPtr& set, const std::string& name) {
    return set ? set->getTexture(name) : nullptr;
}

eng::TexturePtr Asset::getTexture(const std::string& name) {
    // The scene set wins: a name present in both sets gives the scene's texture.
    if (auto t = find(manager, name)) return t;
    return find(uiManager, name);
}

eng::TexturePtr Asset::getTextureSkin(const std::string& name) { return find(skinManager, name); }
eng::TexturePtr Asset::getTextureEffect(const std::string& name) { return find(effectManager, name); }
eng::TexturePtr Asset::getBackGroundTexture(const std::string& name) { return find(backManager, name); }

void Asset::destroy() {
    // Goes through pointers to the static members, so reset empties the members themselves and not
    // copies.
    for (eng::AssetSetPtr* set : {&manager, &uiManager, &skinManager, &effectManager, &backManager}) {
        if (*set) (*set)->purge();
        set->reset();
    }
    eng::BakedPicture::setPages(nullptr);
    playPages.reset();
}
