#pragma once
// The skin screen on the headless host: the menu fixture plus the skin and
// effect sets, the stage select's scene set, a progress file with a chosen
// star total and progress mark, and helpers to open the screen and to tap
// its tiles and buttons where they show.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chara/ChangeFrog.h"
#include "effect/EffectManager.h"
#include "game/menus/MenuFixture.h"
#include "scene/Skin.h"

class SkinTest : public MenuTest {
protected:
    static void SetUpTestSuite() {
        MenuTest::SetUpTestSuite();
        Asset::loadSkinAssets(nullptr);
        Asset::loadEffect(nullptr);
        eng::AssetSet::finishAll();
    }

    void SetUp() override {
        MenuTest::SetUp();
        loadScene(SceneManager::STAGE_SELECT);
        EffectManager::clear();
        ChangeFrog::callback = nullptr;
    }

    void TearDown() override {
        EffectManager::clear();
        ChangeFrog::callback = nullptr;
        MenuTest::TearDown();
    }

    // A progress file whose star total is `stars` and whose first `cleared`
    // stages are cleared (at least those that hold the stars): every cleared
    // stage holds one star, the rest go 3 a stage from stage 1 on.
    void progress(unsigned stars, unsigned cleared = 0) {
        ASSERT_GE(stars, cleared);
        std::vector<unsigned> best(44, 0);
        for (unsigned i = 0; i < cleared && i < 44; ++i) best[i] = 1;
        unsigned rest = stars - std::min(cleared, 44u);
        for (unsigned i = 0; rest > 0 && i < 44; ++i) {
            const unsigned more = std::min(rest, 3 - best[i]);
            best[i] += more;
            rest -= more;
        }
        writeProgress(best);
        ASSERT_EQ(DataManager::getStarCount(), stars);
    }

    // Makes the screen on the root and builds it; counts the Close requests.
    std::shared_ptr<Skin> open() {
        auto s = std::make_shared<Skin>();
        s->backListener = [this] { ++closeRequests; };
        root().addChild(s);
        s->load();
        return s;
    }
    // Opens the screen and runs it past its loading fade and the grid's fade-in.
    std::shared_ptr<Skin> openReady() {
        auto s = open();
        host().advance(90);
        return s;
    }

    void settle() { host().advance(45); }  // longer than any slide, fade or tab change

    void tapTile(const eng::DisplayObject& tile) { tapOn(tile); }

    // The number of selected tiles of a grid.
    template <class Tiles>
    static int selectedCount(const Tiles& tiles) {
        return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [](const auto& t) { return t->isSelected; }));
    }

    // The frogs standing in the effect-preview layer.
    static int previewFrogs(const Skin& s) {
        int n = 0;
        for (const auto& child : s.sampleEffectLayer->children())
            if (dynamic_cast<const SkinFrog*>(child.get())) ++n;
        return n;
    }

    static bool isCroak(const std::string& sound) { return sound.rfind("frog", 0) == 0; }
    static int count(const std::vector<std::string>& sounds, const std::string& key) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), key));
    }
    static int croaks(const std::vector<std::string>& sounds) {
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), isCroak));
    }

    int closeRequests = 0;
};
