// The title screen: its build from the title's sets, Start asking once,
// Settings, the maker's site, Quit fading to black before the one exit, and
// the back key that does nothing.

#include "MenuFixture.h"
#include "engine/host/Browser.h"
#include "scene/Title.h"

namespace {

class TitleTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        loadScene(SceneManager::TITLE);
        eng::Browser::setHeadless(true);
    }

    std::shared_ptr<Title> open() {
        auto t = std::make_shared<Title>();
        t->callBack[SceneManager::SCENE] = [this] { ++sceneRequests; };
        t->callSettings = [this] { ++settingsCalls; };
        t->exitApplication = [this] { ++exits; };
        root().addChild(t);
        t->make();
        return t;
    }

    int sceneRequests = 0, settingsCalls = 0, exits = 0;
};

TEST_F(TitleTest, ButtonsStandCentredInOrderBelowTheLogos) {
    auto t = open();
    ASSERT_TRUE(t->startButton() && t->settingsButton() && t->quitButton() && t->makerButton());
    EXPECT_EQ(t->startButton()->upState(), Asset::getTexture("btn_Start"));
    EXPECT_EQ(t->quitButton()->downState(), Asset::getTexture("btn_quit_on"));
    EXPECT_EQ(t->makerButton()->upState(), Asset::getBackGroundTexture("kesaro"));
    float previousBottom = 400;  // the lower half
    for (auto* b : {t->startButton().get(), t->settingsButton().get(), t->quitButton().get()}) {
        const eng::Rectangle r = b->getBounds(nullptr);
        EXPECT_NEAR(r.x + r.width / 2, 240, 0.5);
        EXPECT_GE(r.y, previousBottom);
        previousBottom = r.y + r.height;
    }
    EXPECT_LE(previousBottom, 800);
    const eng::Rectangle maker = t->makerButton()->getBounds(nullptr);
    EXPECT_LT(maker.y + maker.height, t->startButton()->getBounds(nullptr).y);
    // The title picture is drawn opaque.
    bool opaqueBack = false;
    for (const auto& child : t->children())
        opaqueBack = opaqueBack || child->blendMode == eng::BlendMode::None;
    EXPECT_TRUE(opaqueBack);
}

TEST_F(TitleTest, StartAsksForTheStageSelectOnceAndSilencesTheRest) {
    auto t = open();
    eng::Audio::clearPlayed();
    tapOn(*t->startButton());
    EXPECT_EQ(sceneRequests, 1);
    EXPECT_EQ(t->scene, "StageSelect");
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"select"});
    // During the scene's fade: Start, Settings and Quit do nothing.
    tapOn(*t->startButton());
    tapOn(*t->settingsButton());
    tapOn(*t->quitButton());
    host().advance(30);
    EXPECT_EQ(sceneRequests, 1);
    EXPECT_EQ(settingsCalls, 0);
    EXPECT_EQ(exits, 0);
}

TEST_F(TitleTest, SettingsOpensThePanelThroughTheScene) {
    auto t = open();
    tapOn(*t->settingsButton());
    EXPECT_EQ(settingsCalls, 1);
    EXPECT_FALSE(t->isLeaving());
    tapOn(*t->startButton());
    EXPECT_EQ(sceneRequests, 1);
}

TEST_F(TitleTest, MakerLogoOpensTheMakersSite) {
    auto t = open();
    eng::Audio::clearPlayed();
    tapOn(*t->makerButton());
    EXPECT_EQ(eng::Browser::lastOpened(), Title::makerURL());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"select"});
}

TEST_F(TitleTest, QuitFadesToBlackInHalfASecondThenExitsOnce) {
    auto t = open();
    eng::Audio::clearPlayed();
    tapOn(*t->quitButton());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"ng"});  // the file of "stone_ng"
    ASSERT_TRUE(t->quitCover());
    EXPECT_EQ(t->getChildAt(t->numChildren() - 1), t->quitCover().get());
    // Taps during the fade land on the cover, not on a button.
    host().advance(5);
    tapOn(*t->startButton());
    tapOn(*t->settingsButton());
    tapOn(*t->quitButton());
    EXPECT_EQ(sceneRequests + settingsCalls, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_GT(t->quitCover()->alpha, 0.0f);
    EXPECT_LT(t->quitCover()->alpha, 1.0f);
    host().advance(10);  // 0.5 s and a frame since the press
    EXPECT_FLOAT_EQ(t->quitCover()->alpha, 1.0f);
    EXPECT_EQ(exits, 1);
    host().advance(30);
    EXPECT_EQ(exits, 1);
}

TEST_F(TitleTest, TheRealQuitEndsTheApplication) {
    auto t = std::make_shared<Title>();
    root().addChild(t);
    t->make();
    tapOn(*t->quitButton());
    host().advance(16);
    EXPECT_TRUE(host().exitRequested());
    // The exit released the sets; later tests load them again.
    SetUpTestSuite();
}

TEST_F(TitleTest, BackKeyIsConsumedAndDoesNothing) {
    auto t = open();
    EXPECT_TRUE(Manager::backKeyCallBack);
    EXPECT_FALSE(Manager::menuKeyCallBack);
    EXPECT_TRUE(host().pressBack());  // the application stays
    host().advance(20);
    EXPECT_EQ(sceneRequests + settingsCalls + exits, 0);
    EXPECT_FALSE(host().exitRequested());
    // Destroyed, the title leaves its parent and its key slot.
    t->destroy();
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_FALSE(Manager::backKeyCallBack);
}

}  // namespace
