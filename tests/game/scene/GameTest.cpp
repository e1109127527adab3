// The loading chain with loads that report when the test says: the order of
// the loads and of what is made between them, reports below 1 and repeated
// reports ignored, the settings in force before the title, the title opened
// once. And the game binary's first start on an empty documents folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Asset.h"
#include "app/DataManager.h"
#include "app/DataManagerBase.h"
#include "app/Game.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "BuildSettings.h"
#include "engine/anim/Timer.h"
#include "engine/assets/Resources.h"
#include "engine/display/Event.h"
#include "engine/host/Files.h"
#include "engine/host/NativeStage.h"
#include "gimmick/GManager.h"
#include "physics/KSWorld.h"
#include "scene/NamedScreen.h"
#include "scene/Scene.h"
#include "util/CallBack.h"

namespace {

namespace fs = std::filesystem;

// Steps the game's start-up by hand and checks what exists after each load, then runs the built
// program once as a process of its own. The fixture replaces the four loads with fakes that log
// their name, finish the real load on the spot and keep its progress callback, so the chain waits
// until a test calls report. The log also takes the opening of the title, which puts loads and
// title in one sequence. A test calls start first, then report for each load, and frames where the
// game needs time to pass.
fs::path tempDir(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    // An empty path stands for failure, which a caller can test with empty().
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

class LoadingChain : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::setRoot(VELMO_TEST_ASSETS);
        dir_ = tempDir("velmo-chain");
        eng::Files::setDocumentsDir(dir_.string());
        Manager::Init(nullptr);
        // Assets and the current scene are static; clearing them makes each test begin as a fresh
        // run would.
        Asset::destroy();
        Asset::currentScene = SceneManager::NONE;
        SoundManager::isSE = true;
        DataManager::reset();
        auto fake = [this](const char* name, void (*real)(Asset::Progress)) {
            // name and real are captured by value because the inner function runs long after the
            // outer one has returned.
            return [this, name, real](Asset::Progress p) {
                order.push_back(name);
                // The real load gets no callback, so only the test can report progress to the
                // chain.
                real(nullptr);
                eng::AssetSet::finishAll();
                // Each load replaces the callback of the one before it, so pending belongs to the
                // load begun last.
                pending = std::move(p);
            };
        };
        Game::loads = Game::Loads{fake("loading", Asset::loadLoading), fake("global", Asset::loadGlobalAssets),
                                  fake("effect", Asset::loadEffect), fake("skin", Asset::loadSkinAssets)};
        Game::screenFactory = [this](const std::string& name) {
            if (name == SceneManager::TITLE) {
                order.push_back("Title");
                // Noted at the moment the title is made; a setting applied only afterwards would
                // not be seen here.
                seAtTitle = SoundManager::isSE;
            }
            return std::make_shared<NamedScreen>(name);
        };
        native_ = std::make_shared<eng::NativeStage>(480.0f, 800.0f);
        auto startup = std::make_shared<NamedScreen>("Initializing...");
        // The name is what the last part of the chain test looks up to see that this text has been
        // removed.
        startup->name = Game::STARTUP_TEXT;
        native_->addChild(startup);
        // A plain pointer to an object native_ owns, so TearDown clears it before the fixture is
        // destroyed.
        Game::stage = native_.get();
    }

    void TearDown() override {
        game_.reset();
        gpuStage_.reset();
        // The loads, the factory and the stage are static members of Game. They have to be put
        // back, or later tests would call functions that hold a fixture already gone.
        Game::loads = Game::Loads{};
        Game::screenFactory = nullptr;
        Game::stage = nullptr;
        eng::Files::setDocumentsDir("");
        Manager::Init(nullptr);
        CallBack::clear();
        SoundManager::isSE = true;
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void start() {
        gpuStage_ = std::make_shared<eng::Stage>(480.0f, 800.0f);
        game_ = std::make_shared<Game>();
        gpuStage_->addChild(game_);
        EXPECT_TRUE(order.empty()) << "nothing loads before the first frame";
        gpuStage_->advanceTime(1.0 / 30);  // the first frame, drawn with "Loading", starts the first load
    }

    void report(double ratio) {
        // Called through a copy, because a report of 1 starts the next load, and its fake assigns
        // to pending while this call is still running.
        Asset::Progress p = pending;
        p(ratio);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now_ += 1.0 / 30;
            eng::Timer::advanceAll(now_);
            eng::AssetSet::pumpAll(0.008);
            Manager::globalJuggler().advanceTime(1.0 / 30);
        }
    }

    fs::path dir_;
    std::vector<std::string> order;
    Asset::Progress pending;
    bool seAtTitle = true;
    std::shared_ptr<eng::NativeStage> native_;
    std::shared_ptr<eng::Stage> gpuStage_;
    std::shared_ptr<Game> game_;
    double now_ = eng::Timer::now();
};

TEST_F(LoadingChain, RunsTheLoadsInOrderEachAtItsReportOfOneAndOpensTheTitleOnce) {
    start();
    EXPECT_EQ(order, std::vector<std::string>{"loading"});
    EXPECT_EQ(game_->chainStep(), 1);
    auto* loadingText = dynamic_cast<eng::TextField*>(game_->getChildAt(0));
    ASSERT_NE(loadingText, nullptr);
    EXPECT_EQ(loadingText->text(), "Loading");
    EXPECT_FLOAT_EQ(loadingText->x, 140);
    EXPECT_FLOAT_EQ(loadingText->y, 350);

    // Entry k is the whole log after k + 1 loads have reported 1; the first load was already
    // started by the first frame.
    const std::vector<std::vector<std::string>> after = {
        {"loading", "global"}, {"loading", "global", "effect"}, {"loading", "global", "effect", "skin"},
        {"loading", "global", "effect", "skin", "Title"}};
    for (std::size_t step = 0; step < after.size(); ++step) {
        SCOPED_TRACE(step);
        const auto before = order;
        report(0.3);
        report(0.7);
        EXPECT_EQ(order, before) << "reports below 1 move nothing";
        // Kept before the report, which replaces pending. The second 1 thus goes to the load that
        // has just finished, and the chain must not skip a step because of it.
        Asset::Progress current = pending;
        report(1);
        current(1);  // a load that reports 1 twice
        // Only the title is given time to open. The other loads get no frames, so each must begin
        // within the report itself.
        frames(step + 1 == after.size() ? 30 : 0);
        EXPECT_EQ(order, after[step]);
        if (step == 0) {
            EXPECT_EQ(game_->numChildren(), 0) << "\"Loading\" is gone";
            ASSERT_NE(game_->stageWorld(), nullptr);
            ASSERT_NE(game_->previewWorld(), nullptr);
            for (KSWorld* w : {game_->stageWorld(), game_->previewWorld()}) {
                EXPECT_DOUBLE_EQ(w->gravityX(), 0);
                EXPECT_DOUBLE_EQ(w->gravityY(), 1.5);
            }
            EXPECT_EQ(GManager::getWorld(), game_->stageWorld()) << "the gimmick registry holds the stage world";
            EXPECT_TRUE(fs::exists(dir_ / DataManager::FILE_DATA)) << "save files read (and made) at step 2";
            EXPECT_EQ(game_->scene(), nullptr);
        }
    }
    EXPECT_EQ(game_->chainStep(), 5);
    ASSERT_NE(game_->scene(), nullptr);
    EXPECT_EQ(game_->scene()->parent(), game_.get());
    // The scene holds both worlds, and swapping them would go unnoticed without these two checks:
    // fakeWorld is the preview, world is the stage.
    EXPECT_EQ(game_->scene()->fakeWorld, game_->previewWorld());
    EXPECT_EQ(game_->scene()->world, game_->stageWorld());
    EXPECT_EQ(game_->scene()->currentStage, SceneManager::STAGE_1);
    EXPECT_EQ(native_->getChildByName(Game::STARTUP_TEXT), nullptr) << "\"Initializing...\" is gone";
    // A late report after the title is open must not open it again; the count below covers the
    // whole run.
    report(1);
    frames(60);
    EXPECT_EQ(std::count(order.begin(), order.end(), "Title"), 1);
}

TEST_F(LoadingChain, TheStoredSettingsAreInForceWhenTheTitleOpens) {
    DataManager::Init();
    SoundManager::isSE = false;
    ASSERT_TRUE(DataManager::saveSettingData());
    // Without this the flag would still be false from the lines above, and the test would pass
    // even if the file were never read.
    SoundManager::isSE = true;  // a new run boots with sound on
    start();
    // One report for each of the four loads.
    for (int i = 0; i < 4; ++i) report(1);
    frames(30);
    ASSERT_EQ(order.back(), "Title");
    EXPECT_FALSE(seAtTitle);
}

// The plain text of a save file, or "" when it cannot be read.
std::string plainText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A missing file gives an empty string.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DataManagerBase::decrypt(DataManagerBase::CIPHER, settings::SAVE_KEY, bytes).value_or("");
}

TEST(GameBinary, FirstStartOnAnEmptyFolderWritesBothSaveFiles) {
    const fs::path dir = tempDir("velmo-first");
    ASSERT_FALSE(dir.empty());
    const fs::path shot = dir / "frame.png";
    // The quotes keep a folder name with spaces in one piece when the shell splits the command.
    const std::string command = std::string(VELMO_BINARY) + " --headless --frames 120 --documents '" + dir.string() +
                                "' --screenshot '" + shot.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // The expected text is built to the byte, spaces and line ends included. Stages 1 to 9 take 41
    // bytes a line and 10 to 44 take 42, so 369 + 1,470 + 14 for the outer tags gives 1,853.
    std::string progress = "<data>\n";
    for (int n = 1; n <= 44; ++n)
        progress += "  <stage no=\"" + std::to_string(n) + "\" clear=\"false\" star=\"0\"/>\n";
    progress += "</data>";
    std::string config = "<data>\n  <config se=\"true\" rate=\"false\"/>\n";
    for (int k = 0; k < 4; ++k) config += "  <frog skin=\"Normal\" effect=\"Normal\"/>\n";
    config += "</data>";

    const fs::path data = dir / DataManager::FILE_DATA;
    EXPECT_EQ(plainText(data), progress);
    EXPECT_EQ(plainText(dir / DataManager::FILE_CONFIG), config);
    // 1,853 bytes of text pad to 1,856; the length field 3,713 takes two bytes.
    EXPECT_EQ(progress.size(), 1853u);
    ASSERT_TRUE(fs::exists(data));
    // One marker byte, two length bytes and 1,856 of ciphertext make 1,859.
    EXPECT_EQ(fs::file_size(data), 1859u);
    EXPECT_TRUE(fs::exists(shot));
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
