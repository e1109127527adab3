// The clear screen on a fake clock, against a scene that records what it is
// asked to do and a temporary documents folder for the progress file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ad/Ad.h"
#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "engine/anim/Timer.h"
#include "engine/assets/AssetSet.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/display/Event.h"
#include "engine/host/Files.h"
#include "engine/host/Host.h"
#include "engine/display/Quad.h"
#include "scene/Clear.h"
#include "scene/SceneBase.h"
#include "sceneitem/AdBoxClear.h"

namespace {

// Plays the clear screen frame by frame and reads its public fields to see what it shows, saves
// and asks of its scene. RecordingScene turns requests for a new screen or a retry into strings,
// so a test can compare the whole list of them. The fixture prepares the managers, assets and an
// empty progress folder; showFor then sets the counts and shows the screen, seconds lets its
// animations run, and press fires a button. One screen object serves all the shows of a test,
// while the saved progress and the offer list live in static state shared between tests.
class RecordingScene : public SceneBase {
public:
    // The base class wants a factory for screens; this one gives a plain SceneScreen whatever the
    // name.
    RecordingScene() : SceneBase([](const std::string&) { return std::make_shared<SceneScreen>(); }) {}
    void make(const std::string& sceneName, unsigned stage, KSWorld*) override {
        calls.push_back("make " + sceneName + " " + std::to_string(stage));
    }
    void reTryStage() override { calls.push_back("retry"); }
    std::vector<std::string> calls;
};

class ClearTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-clear-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        eng::Files::setDocumentsDir(dir_.string());
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        Manager::Init(nullptr);
        Asset::loadGlobalAssets(nullptr);
        Asset::loadEffect(nullptr);
        // Completes the loads begun above, before any test builds a screen from their assets.
        eng::AssetSet::finishAll();
        // The progress is static, so what an earlier test left in memory must go before Init reads
        // the new folder.
        DataManager::reset();
        DataManager::Init();
        // A fixed seed makes the random choices the same on each run.
        eng::Random::seed(3);
        scene = std::make_shared<RecordingScene>();
    }
    void TearDown() override {
        // A test may never have made the screen, hence the check. The screen goes before the scene
        // it was attached to.
        if (clear) clear->destroy();
        clear.reset();
        scene.reset();
        Manager::clearAllJugger();
        Manager::globalJuggler().purge();
        eng::Files::setDocumentsDir("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        DataManager::reset();
    }

    // The screen for a cleared stage with these counts.
    void showFor(unsigned stage, unsigned shots, unsigned quota, unsigned coins, unsigned coinQuota) {
        // Made at the first show, not in SetUp, so a test can fill the offer list beforehand.
        // Later calls reuse the object, as a replay would.
        if (!clear) {
            clear = std::make_shared<Clear>();
            clear->attach(*scene);
        }
        scene->currentStage = stage;
        clear->totalShot = shots;
        clear->maxShot = quota;
        clear->coinCount = coins;
        clear->maxCoinCount = coinQuota;
        clear->show();
    }
    // One frame: the clocks, the timers, the screen's own frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The time continues from what the timer clock read when the fixture was made, so it
            // does not jump back between tests.
            now_ += 1.0 / 30;
            eng::Timer::advanceAll(now_);
            Manager::globalJuggler().advanceTime(1.0 / 30);
            if (clear) clear->dispatchEventWith(eng::EventType::ENTER_FRAME);
        }
    }
    // Adding a half rounds to the nearest frame: 2.2 s is 66 frames, even if the product comes out
    // a hair below 66.
    void seconds(double s) { frames(static_cast<int>(s * 30 + 0.5)); }
    // Sends the button's event directly, so no touch position or hit test is involved.
    static void press(const std::shared_ptr<eng::Button>& b) { b->dispatchEventWith(eng::EventType::TRIGGERED); }

    std::filesystem::path dir_;
    std::shared_ptr<RecordingScene> scene;
    std::shared_ptr<Clear> clear;
    double now_ = eng::Timer::now();
};

TEST(ClearRules, StarsAndTheOfferWindow) {
    struct Case {
        unsigned shots, quota, coins, coinQuota, stars;
    };
    // The results fit one star for clearing, one for staying within the shot quota and one for
    // reaching the coin quota. Four shots against three with all coins give 2; a coin quota of
    // zero counts as reached.
    const Case cases[] = {
        {3, 3, 5, 5, 3}, {4, 3, 5, 5, 2}, {4, 3, 4, 5, 1}, {2, 3, 0, 0, 3}, {1, 0, 0, 0, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(clearStars(c.shots, c.quota, c.coins, c.coinQuota), c.stars);
    EXPECT_TRUE(clearAdWindow(0, 0).empty());  // no offers: no division by zero
    // The window is three indices in a row, wrapped at the number of offers: from 4 of 6 it runs
    // 4, 5, 0, and a single offer fills all three places.
    EXPECT_EQ(clearAdWindow(0, 1), (std::vector<unsigned>{0, 0, 0}));
    EXPECT_EQ(clearAdWindow(4, 6), (std::vector<unsigned>{4, 5, 0}));
}

TEST_F(ClearTest, AFirstClearSavesAndShowsItsBadgeAReplayDoesNot) {
    // Stages count from 1 here but from 0 in DataManager's getters, so stage 5 is read back at
    // index 4.
    showFor(5, 1, 1, 2, 2);
    EXPECT_EQ(clear->starCount, 3u);
    EXPECT_TRUE(clear->isNewStage);
    EXPECT_TRUE(DataManager::getClearStage(4));
    EXPECT_EQ(DataManager::getClearStars(4), 3u);
    // The stars light left, right, then middle; the badge grows in later.
    seconds(1.0 + 1.05);
    EXPECT_GT(clear->starOn[0]->alpha, 0.9f);
    EXPECT_LT(clear->starOn[2]->alpha, 0.1f);
    seconds(1.0);
    EXPECT_GT(clear->starOn[2]->alpha, 0.9f);
    // A first clear is both a new stage and a better rating.
    EXPECT_TRUE(clear->newStage->visible);
    EXPECT_TRUE(clear->newRecord->visible);
    seconds(1.5);
    EXPECT_NEAR(clear->newStage->scaleX, 1, 0.11);
    EXPECT_FALSE(clear->newItem->visible);
    press(clear->btnSelect);
    seconds(1);
    EXPECT_FALSE(clear->visible);

    // The same stage again with fewer stars: nothing new, nothing written.
    const auto file = dir_ / "kesaro" / "velmo" / "data.ksd";
    const auto written = std::filesystem::last_write_time(file);
    // Moves the file's time back an hour, so that even a rewrite within the same clock tick would
    // show as a changed time.
    std::filesystem::last_write_time(file, written - std::chrono::hours(1));
    // Three shots against a quota of one lose a star, which leaves 2, below the 3 already stored.
    showFor(5, 3, 1, 2, 2);
    EXPECT_EQ(clear->starCount, 2u);
    EXPECT_FALSE(clear->isNewStage || clear->isNewRecord || clear->isNewItem);
    EXPECT_EQ(std::filesystem::last_write_time(file), written - std::chrono::hours(1));
    seconds(5);
    EXPECT_FALSE(clear->newStage->visible);
    EXPECT_EQ(DataManager::getClearStars(4), 3u);
}

TEST_F(ClearTest, NextOpensTheFollowingStageAndHidesAtTheLast) {
    showFor(44, 1, 1, 0, 0);
    EXPECT_FALSE(clear->btnNext->visible);
    press(clear->btnSelect);  // too early: the panel takes touches 0.5 s after the show
    seconds(1);
    press(clear->btnSelect);
    seconds(1);
    showFor(43, 1, 1, 0, 0);
    EXPECT_TRUE(clear->btnNext->visible);
    seconds(1);
    press(clear->btnNext);
    seconds(1);
    // Next passes the number of the stage after the current one: 43 leads to 44.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"make StageSelect 0", "make Stage 44"}));
}

TEST_F(ClearTest, OnlyTheFirstPressDuringTheFadeCounts) {
    showFor(2, 1, 1, 0, 0);
    seconds(1);
    press(clear->btnRetry);
    press(clear->btnSelect);
    press(clear->btnNext);
    seconds(1);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"retry"}));
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_UI));
}

TEST_F(ClearTest, SparksGoWithTheirFadesAndFireworksStopWithTheScreen) {
    showFor(3, 1, 1, 0, 0);
    seconds(2.5);  // three bursts of ten sparks so far
    EXPECT_GT(clear->world.engine().GetBodyCount(), 20);
    seconds(3);
    const int fireworks = clear->fireWorksBase->numChildren();
    EXPECT_GT(fireworks, 0);
    seconds(4.5);  // every spark fades within 4 s of its burst
    // Sparks and their physics bodies must go together; the body count below would reveal bodies
    // that outlive their sparks.
    EXPECT_TRUE(clear->effect.empty());
    EXPECT_EQ(clear->world.engine().GetBodyCount(), 1);  // the ground body alone
    press(clear->btnSelect);
    seconds(1);
    frames(1);
    // Counted after the screen has hidden: from here the number may only fall, since a new
    // firework would mean the launching had gone on.
    const int left = clear->fireWorksBase->numChildren();
    seconds(4);
    EXPECT_LE(clear->fireWorksBase->numChildren(), left);
    EXPECT_EQ(clear->fireWorksBase->numChildren(), 0);  // those in the air finished
}

TEST_F(ClearTest, RateButtonUntilRatedThenOfferBoxes) {
    // Three offers known before the screen is made.
    Manager::ad->list.clear();
    // The boxes are made together with the screen, so the list has to be complete before the first
    // showFor.
    for (const char* t : {"Garden", "Rocket", "Puzzle"}) {
        auto item = std::make_shared<AdItem>();
        item->title = t;
        Manager::ad->list.push_back(item);
    }
    Manager::ad->isLoaded = true;
    DataManager::isRate = false;
    showFor(1, 1, 1, 0, 0);
    ASSERT_TRUE(clear->rateBtn);
    EXPECT_TRUE(clear->rateBtn->visible);
    ASSERT_TRUE(clear->adBox1);
    EXPECT_FALSE(clear->adBox1->visible);
    seconds(2.2);
    // The button is placed by its middle, so it rests with its lower edge 10 above the bottom of
    // the 800-high stage.
    EXPECT_NEAR(clear->rateBtn->y, 800 - clear->rateBtn->height() / 2 - 10, 1);
    press(clear->btnRetry);
    seconds(1);

    // Changed between two shows of the same screen, so the choice between button and boxes must be
    // made at each show.
    DataManager::isRate = true;
    showFor(1, 1, 1, 0, 0);
    EXPECT_FALSE(clear->rateBtn->visible);
    seconds(3);
    for (const auto& box : {clear->adBox1, clear->adBox2, clear->adBox3}) {
        EXPECT_TRUE(box->visible);
        EXPECT_NEAR(box->y, 800 - clear->adBox1->height() - 5, 1);
    }
    EXPECT_FLOAT_EQ(clear->adBox1->x, 100);
    EXPECT_FLOAT_EQ(clear->adBox3->x, 380);
}

TEST_F(ClearTest, AnEmptyTitleInTheWindowMeansNoBoxes) {
    Manager::ad->list.clear();
    // With two offers the window is 0, 1, 0 or 1, 0, 1, so it holds the empty title wherever it
    // starts.
    for (const char* t : {"Garden", ""}) {
        auto item = std::make_shared<AdItem>();
        item->title = t;
        Manager::ad->list.push_back(item);
    }
    Manager::ad->isLoaded = true;
    clear = std::make_shared<Clear>();
    EXPECT_FALSE(clear->adBox1);
}

TEST_F(ClearTest, APictureOfThreeStars) {
    eng::HostConfig config;
    config.headless = true;
    config.renderEveryFrame = false;
    eng::Host host(config);
    auto root = std::make_shared<eng::Sprite>();
    host.createGpuLayer([root] { return root; }, SDL_Rect{0, 0, 480, 800}, 480, 800).start();
    // Added before the clear screen, so it lies beneath it.
    root->addChild(std::make_shared<eng::Quad>(480, 800, Manager::BackGroundColor));
    DataManager::isRate = false;
    showFor(7, 2, 3, 4, 4);
    root->addChild(clear);
    // Long enough for the middle star, the last of the three, to be fully lit.
    seconds(3.6);
    host.advanceFrame();
    const std::string out = std::string(VELMO_TEST_ASSETS) + "/../tests/clear_screen.png";
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    ASSERT_TRUE(host.saveScreenshot(out));
    // The lit middle star: warm and bright against the veiled stage.
    SDL_Surface* s = host.surface();
    const int x = 240, y = static_cast<int>(clear->starOn[2]->y);
    Uint8 r, g, b;
    // The pitch is in bytes, so dividing by 4 turns the row offset into 32-bit pixels; this holds
    // only for a surface with four bytes per pixel.
    const Uint32 px = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_GetRGB(px, s->format, &r, &g, &b);
    EXPECT_GT(r, 180);
    // Brightness alone is not enough: white or grey would pass the check on red but has as much
    // blue.
    EXPECT_GT(r, b + 60);
}

}  // namespace
