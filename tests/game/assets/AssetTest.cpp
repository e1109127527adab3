// The real built catalogs, loaded as the game loads them: every name the game
// asks for is found by the getter that asks for it, and the scene and
// background sets switch as the game needs.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/Asset.h"
#include "app/SceneManager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedBlock.h"
#include "catalog/EmbedEF.h"
#include "catalog/EmbedG.h"
#include "engine/assets/Resources.h"
#include "maker/BackGroundMaker.h"

namespace {

// name -> atlas ("-" for a loose bitmap), from the list the art generator checks against.
std::vector<std::pair<std::string, std::string>> expectedNames() {
    std::ifstream in(std::string(VELMO_TEST_SOURCE) + "/tools/artgen/names.tsv");
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, atlas;
        std::getline(fields, name, '\t');
        std::getline(fields, atlas, '\t');
        rows.emplace_back(name, atlas);
    }
    return rows;
}

void loadStartupSets() {
    eng::Resources::setRoot(VELMO_TEST_ASSETS);
    Asset::destroy();
    Asset::currentScene = SceneManager::NONE;
    Asset::loadLoading(nullptr);
    eng::AssetSet::finishAll();
    Asset::loadGlobalAssets(nullptr);
    Asset::loadEffect(nullptr);
    Asset::loadSkinAssets(nullptr);
    eng::AssetSet::finishAll();
}

void switchScene(const std::string& name) {
    if (!Asset::loadAssets(name)) {
        Asset::manager->loadQueue(nullptr);
        eng::AssetSet::finishAll();
    }
}

const std::set<std::string> uiAtlases = {"loading", "otherBtn", "settings", "start", "stageclear",
                                         "Fireworks1", "Fireworks2", "pause"};

TEST(Asset, EveryNameIsFoundByItsGetter) {
    loadStartupSets();
    const auto rows = expectedNames();
    ASSERT_GT(rows.size(), 500u);
    std::map<std::string, std::vector<std::string>> byAtlas;
    for (auto& [name, atlas] : rows) byAtlas[atlas].push_back(name);

    for (const char* atlas : Embed::atlases)
        for (auto& n : byAtlas[atlas]) EXPECT_TRUE(Asset::getTextureSkin(n)) << n;
    for (const char* atlas : EmbedEF::atlases)
        for (auto& n : byAtlas[atlas]) EXPECT_TRUE(Asset::getTextureEffect(n)) << n;
    // The UI set answers before any scene set is loaded (coins, clear points, loading tiles).
    for (auto& atlas : uiAtlases)
        for (auto& n : byAtlas[atlas]) EXPECT_TRUE(Asset::getTexture(n)) << n;

    const std::pair<const char*, std::vector<std::string>> scenes[] = {
        {SceneManager::TITLE, {"title", "title_btn"}},
        {SceneManager::STAGE_SELECT, {"stageselect"}},
        {SceneManager::SCENE_STAGE, {"gimmick1", "gimmick2", "shield"}},
    };
    for (auto& [scene, atlases] : scenes) {
        switchScene(scene);
        for (auto& atlas : atlases)
            for (auto& n : byAtlas[atlas]) EXPECT_TRUE(Asset::getTexture(n)) << scene << ": " << n;
        for (auto& n : byAtlas["otherBtn"]) EXPECT_TRUE(Asset::getTexture(n)) << "UI under " << scene;
    }
    // Backgrounds: the theme of each stage, and the background objects.
    for (unsigned stage : {0u, 1u, 6u, 10u, 14u, 19u, 23u, 27u, 31u, 35u, 39u, 43u, 47u, 51u}) {
        const std::string theme = BackGroundMaker::getBackGroungName(stage);
        bool done = false;
        Asset::loadBackGround(stage, [&](double r) { done = r == 1.0; });
        EXPECT_TRUE(done);
        for (auto& n : byAtlas[theme]) EXPECT_TRUE(Asset::getBackGroundTexture(n)) << theme << ": " << n;
        for (auto& n : byAtlas["back_obj"]) EXPECT_TRUE(Asset::getBackGroundTexture(n)) << n;
    }
    // Loose bitmaps made directly.
    for (auto& n : byAtlas["-"]) {
        if (n.rfind("tbox", 0) == 0) EXPECT_TRUE(EmbedG::tbox(std::stoul(n.substr(4)))) << n;
        else if (n == "NoImageBmd") EXPECT_TRUE(Asset::getTexture(n));
        else EXPECT_TRUE(EmbedBlock::get(n)) << n;
    }
}

TEST(Asset, NoNameStandsTwiceInOneSet) {
    loadStartupSets();
    switchScene(SceneManager::SCENE_STAGE);
    for (auto* set : {Asset::uiManager.get(), Asset::skinManager.get(), Asset::effectManager.get(),
                      Asset::manager.get()}) {
        auto names = set->textureNames();
        std::set<std::string> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size());
    }
}

TEST(Asset, SceneAndBackgroundSwitching) {
    loadStartupSets();
    // The same scene twice keeps the set; any other name than the menus loads the stage catalog.
    EXPECT_FALSE(Asset::loadAssets(SceneManager::SCENE_STAGE));
    Asset::manager->loadQueue(nullptr);
    eng::AssetSet::finishAll();
    const auto stageSet = Asset::manager;
    EXPECT_TRUE(Asset::loadAssets(SceneManager::SCENE_STAGE));
    EXPECT_EQ(Asset::manager, stageSet);
    EXPECT_FALSE(Asset::loadAssets("Anything"));
    EXPECT_TRUE(Asset::manager->hasCatalog("EmbedG"));
    EXPECT_FALSE(Asset::loadAssets(SceneManager::TITLE));
    EXPECT_TRUE(Asset::manager->hasCatalog("EmbedTitle"));
    EXPECT_FALSE(stageSet->getTexture("kinoko1"));  // the old set was released

    // A name only the UI set holds is found while a screen's set is loaded; an unknown name is not.
    Asset::manager->loadQueue(nullptr);
    eng::AssetSet::finishAll();
    EXPECT_TRUE(Asset::getTexture("btn_Start"));
    EXPECT_TRUE(Asset::getTexture("coin_green"));
    EXPECT_FALSE(Asset::getTexture("no_such_texture"));

    // The background set is rebuilt before loadBackGround returns, releasing the old one;
    // a stage of the same theme keeps it.
    Asset::loadBackGround(1, nullptr);
    const auto old = Asset::backManager;
    const auto field = Asset::getBackGroundTexture("field1");
    EXPECT_TRUE(field);
    int kept = 0;
    Asset::loadBackGround(2, [&](double r) { kept += r == 1.0; });
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(Asset::backManager, old);
    EXPECT_EQ(Asset::getBackGroundTexture("field1"), field);
    int calls = 0;
    Asset::loadBackGround(0, [&](double r) { calls += r == 1.0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(old->getTexture("field1"));
    EXPECT_TRUE(Asset::getBackGroundTexture("titleBack"));
    EXPECT_FALSE(Asset::getBackGroundTexture("field1"));
}

TEST(Asset, DestroyReleasesWhateverExists) {
    loadStartupSets();
    Asset::skinManager.reset();  // one set missing
    Asset::destroy();
    EXPECT_FALSE(Asset::uiManager || Asset::effectManager || Asset::manager || Asset::backManager);
    EXPECT_FALSE(Asset::hasLoadSkin());
    EXPECT_FALSE(Asset::getTexture("coin_green"));
    Asset::destroy();  // twice: nothing happens
}

TEST(Asset, Tables) {
    EXPECT_EQ(Embed::fileName[7], "Stag_beetle");
    EXPECT_EQ(std::string(Embed::nameE[7]), "Stag beetle");
    EXPECT_EQ(std::string(Embed::nameIN[3]), "Cupcake ");
    EXPECT_EQ(std::string(EmbedEF::fileName[6]), "FW1_");
    EXPECT_EQ(std::string(EmbedEF::effectName[6]), "Fireworks 1");
    EXPECT_EQ(EmbedEF::data[6], 6u);
    EXPECT_EQ(std::string(EmbedEF::header) + EmbedEF::fileName[6] + "3", "effect_FW1_3");
    for (unsigned i = 0; i < Embed::SKIN_COUNT; ++i) EXPECT_EQ(Embed::StarLimit[i], 4 * i);
}

TEST(Asset, ThemesByStage) {
    struct Case {
        unsigned stage;
        const char* theme;
        unsigned color;
    };
    const Case cases[] = {
        {1, "field1", BackGroundMaker::FIELD_COLOR},   {5, "field1", BackGroundMaker::FIELD_COLOR},
        {6, "field2", BackGroundMaker::FIELD_COLOR},   {13, "field3", BackGroundMaker::FIELD_COLOR},
        {14, "forest1", BackGroundMaker::FOREST_COLOR}, {34, "forest5", BackGroundMaker::FOREST_COLOR},
        {35, "snow1", BackGroundMaker::SNOW_COLOR1},   {42, "snow2", BackGroundMaker::SNOW_COLOR1},
        {43, "snow3", BackGroundMaker::SNOW_COLOR2},   {44, "snow3", BackGroundMaker::SNOW_COLOR2},
        {47, "sweets1", BackGroundMaker::SWEETS_COLOR}, {51, "sweets2", BackGroundMaker::SWEETS_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(BackGroundMaker::getBackGroungName(c.stage), c.theme);
        EXPECT_EQ(BackGroundMaker::backColor, c.color);
    }
    EXPECT_EQ(BackGroundMaker::getBackGroungName(0), "titleback");
    EXPECT_EQ(BackGroundMaker::backColor, BackGroundMaker::SWEETS_COLOR);  // the title leaves it alone
}

}  // namespace
