// The tutorial: which stage shows which scene, the flow through the pages of
// a small movie with the real frame numbers, the fades in whole tenths, the
// placement over the viewport, and the game standing still underneath.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/Velmo.h"
#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"
#include "engine/host/Host.h"
#include "engine/movie/MoviePlayer.h"
#include "game/save/SaveFixture.h"
#include "tutorial/Tutorial.h"

namespace {

// Drives the Tutorial class on a headless host with a small generated movie in place of the
// shipped one. kPages describes the pages, smallMovie() turns them into movie text, and boot()
// hands that text to Tutorial through movieSource. start() opens a tutorial and records its
// callback, after which the tests advance the host frame by frame and compare frame numbers,
// alphas and counters. Tutorial and Manager keep static state, so the host, the renderer pointer
// and the movie have to be taken down together between boots.
struct Page {
    const char* scene;
    // The page's first frame, and the frame whose script sends an unpressed page back to its loop
    // label.
    int first, jumpBack;
    const char* loop;
    const char* handler;
};
// Rows must stay in ascending frame order, since smallMovie() ends each scene one frame before the
// next one starts. Tutorial1 thus runs to 123, past its jump at 105, and frames 106 to 123 are
// left for the end sequence.
const Page kPages[] = {
    {"Tutorial1", 1, 105, "Tutorial1", "onClick1"},
    {"Tutorial1_1", 124, 204, "Tutorial1_1_loop", "onClick1"},
    {"Tutorial1_2", 205, 285, "Tutorial1_2_loop", "onClick1"},
    {"Tutorial1_3", 286, 293, "Tutorial1_3_loop", "onClick1"},
    {"Tutorial2", 294, 369, "Tutorial2_loop", "onClick"},
    {"Tutorial3", 370, 501, "Tutorial3_loop", "onClick"},
    {"Tutorial4", 502, 599, "Tutorial4_loop", "onClick"},
    {"Tutorial5", 600, 689, "Tutorial5_loop", "onClick"},
    {"Tutorial6", 690, 781, "Tutorial6_loop", "onClick"},
    {"Tutorial7", 782, 905, "Tutorial7_loop", "onClick"},
    {"TutorialYellow", 906, 1064, "TutorialYellow_loop", "onClick"},
};
// Must lie after 105, or the jump back would catch the end sequence, and before 123, where the
// movie stops.
constexpr int kFadeIn = 110;  // where "fadein" lies in the small movie

// A movie with the contract's scenes, labels, scripts and instances, and
// nothing else: `ok` is a 100 x 60 box at (190, 700) on every page.
std::string smallMovie() {
    std::ostringstream m;
    m << "movie 480 800 30 1064\n";
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        const int last = i + 1 < std::size(kPages) ? kPages[i + 1].first - 1 : 1064;
        m << "scene " << kPages[i].scene << " " << kPages[i].first << " " << last << "\n";
        m << "label " << kPages[i].scene << " " << kPages[i].scene << " " << kPages[i].first << "\n";
        // Tutorial1 loops to its own start and needs no second label. The other loop labels lie
        // two frames into the page, so Tutorial2_loop is at 296.
        if (std::string(kPages[i].loop) != kPages[i].scene)
            m << "label " << kPages[i].scene << " " << kPages[i].loop << " " << kPages[i].first + 2 << "\n";
    }
    m << "label Tutorial1 fadein " << kFadeIn << "\n";
    m << "layer ok\n";
    // This key ends with the first page's loop, which leaves no button during the end sequence;
    // the next key brings it back at 124.
    m << "key 1 rect 100 60 0xFF0000 name=ok x=190 y=700 until=105\n";
    m << "key 124 rect 100 60 0xFF0000 name=ok x=190 y=700\n";
    // The cover spans the whole movie and starts transparent. Closing raises its alpha, which the
    // tests read through instanceAlpha.
    m << "layer cover\nkey 1 rect 480 800 0x000000 name=touchLayer a=0\n";
    for (const Page& p : kPages) {
        // Each page arms `ok` on its first frame and makes the cover untouchable. Frame 1 also
        // resets tNo, so looping back to it starts the page count afresh.
        m << "script " << p.first << (p.first == 1 ? " set tNo 0 ;" : "") << " press ok " << p.handler
          << " ; touchable touchLayer 0\n";
        m << "script " << p.jumpBack << " goto " << p.loop << " " << p.scene << "\n";
    }
    m << "script 123 stop ; emit movie_end\n";
    return m.str();
}

// A headless device with the game's letter-box viewport and a GPU root whose
// frame events, clock and touches are counted.
class TutorialTest : public SaveFixture {
protected:
    void boot(int w, int h) {
        eng::HostConfig c;
        c.headless = true;
        c.width = w;
        c.height = h;
        c.renderEveryFrame = false;
        host = std::make_unique<eng::Host>(c);
        root = std::make_shared<eng::Sprite>();
        auto cover = std::make_shared<eng::Quad>(480, 800, 0x336699);
        root->addChild(cover);
        root->addEventListener(eng::EventType::ENTER_FRAME, [this](eng::Event&) { ++gameFrames; });
        root->addEventListener(eng::EventType::TOUCH, [this](eng::Event&) { ++gameTouches; });
        // The game layer uses the same letter box that the movie is later expected to cover.
        auto& gpu = host->createGpuLayer([this] { return root; }, Velmo::letterBox(w, h), 480, 800);
        Manager::_renderer = &gpu;
        Manager::Init(&host->nativeStage());
        host->addKeyDownListener(&Manager::onDeviceKeyDown);
        gpu.start();
        // Set on each boot, so a test that wants another movie has to replace it afterwards.
        Tutorial::movieSource = [] { return smallMovie(); };
    }

    // The tutorial goes first, while the host and renderer it works with still exist. The static
    // pointers are cleared before the host they point into is freed.
    void TearDown() override {
        Tutorial::destroy();
        Tutorial::movieSource = nullptr;
        Manager::_renderer = nullptr;
        Manager::_stage = nullptr;
        Manager::holdDeviceKeys = false;
        root.reset();
        host.reset();
        SaveFixture::TearDown();
    }

    bool start(unsigned stage) {
        return Tutorial::make(stage, SceneManager::SCENE_STAGE, [this](bool value) {
            ++callbacks;
            callbackValue = value;
            // Read inside the callback, to show that the game was already running again when it
            // was called.
            gameRunningAtCallback = Manager::_renderer->isStarted();
        });
    }

    int frame() const { return Tutorial::movie() ? Tutorial::movie()->currentFrame() : -1; }
    // The middle of `ok`: 190 + 50 and 700 + 30. These are device coordinates, so this only fits a
    // 480 x 800 host, where the movie is not scaled.
    void pressOk() { host->touchDown(240, 730); host->touchUp(240, 730); }

    std::unique_ptr<eng::Host> host;
    eng::SpritePtr root;
    int gameFrames = 0, gameTouches = 0, callbacks = 0;
    // Both start as the opposite of what the tests expect, so a callback that is not called cannot
    // pass for a correct one.
    bool callbackValue = true, gameRunningAtCallback = false;
};

TEST_F(TutorialTest, DecisionTable) {
    EXPECT_EQ(tutorialSceneOf(1), "Tutorial1");
    EXPECT_EQ(tutorialSceneOf(29), "Tutorial7");
    EXPECT_EQ(tutorialSceneOf(39), "Tutorial6");
    EXPECT_EQ(tutorialSceneOf(17), "TutorialYellow");
    EXPECT_EQ(tutorialSceneOf(3), "");
    boot(480, 800);

    // The menus never start one, whatever the stage.
    EXPECT_FALSE(Tutorial::make(1, SceneManager::TITLE));
    EXPECT_FALSE(Tutorial::make(1, SceneManager::STAGE_SELECT));
    // A refused menu call leaves the mark alone, unlike the refused stage 3 below.
    EXPECT_EQ(DataManager::getCurrentClearStage(), 0u);

    // No tutorial for stage 3, but the mark moves to it.
    EXPECT_FALSE(start(3));
    EXPECT_EQ(DataManager::getCurrentClearStage(), 3u);

    ASSERT_TRUE(DataManager::saveClearData(2, 1));
    EXPECT_FALSE(start(2)) << "stage 2 is cleared";
    EXPECT_FALSE(start(1)) << "the next stage is cleared";

    // Stage 29 does start in the table below, so the refusal here comes from the flag. The flag is
    // static and has to be put back.
    Manager::cancelTutorial = true;
    EXPECT_FALSE(start(29));
    Manager::cancelTutorial = false;

    struct Case {
        unsigned stage;
        const char* scene;
    } cases[] = {{29, "Tutorial7"}, {39, "Tutorial6"}, {6, "Tutorial3"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(start(c.stage)) << c.stage;
        EXPECT_EQ(Tutorial::currentScene, c.scene);
        EXPECT_EQ(Tutorial::currentFrame, c.scene);
        EXPECT_EQ(DataManager::getCurrentClearStage(), c.stage);
        // Closes the movie, so that each case starts from no tutorial showing.
        Tutorial::destroy();
    }
}

TEST_F(TutorialTest, Tutorial1ThroughItsPagesToTheEnd) {
    boot(480, 800);
    ASSERT_TRUE(start(1));
    eng::MoviePlayer* movie = Tutorial::movie();
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(Manager::_renderer->isStarted());
    EXPECT_FLOAT_EQ(movie->alpha, 0);

    // Fade-in: ten frames of a tenth each, the movie playing on from frame 1;
    // presses are ignored meanwhile.
    for (int i = 1; i <= 10; ++i) {
        host->advance(1);
        EXPECT_FLOAT_EQ(movie->alpha, static_cast<float>(i) / 10) << i;
        EXPECT_EQ(frame(), 1 + i);
    }
    pressOk();
    EXPECT_EQ(movie->var("tNo"), 0);
    EXPECT_TRUE(Tutorial::isFadingIn());
    // The fade takes eleven frames in all: ten to reach full alpha and one that notices it and
    // jumps, here from frame 11 back to 1.
    host->advance(1);  // finds it full: to the chosen scene
    EXPECT_FALSE(Tutorial::isFadingIn());
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(movie->alpha, 1.0f);

    // Each press comes five frames into a page and jumps straight to the first frame of the next:
    // 6 to 124, 129 to 205, 210 to 286.
    for (int expected : {124, 205, 286}) {
        host->advance(5);
        pressOk();
        EXPECT_EQ(frame(), expected);
    }
    host->advance(3);
    pressOk();  // the fourth press closes
    EXPECT_TRUE(Tutorial::isClosing());
    EXPECT_FALSE(movie->isPlaying());
    // Frame 289, three past the start of Tutorial1_3. It must hold still while the cover fades in.
    const int stoppedAt = frame();
    pressOk();  // changes nothing
    for (int i = 1; i <= 10; ++i) {
        host->advance(1);
        EXPECT_FLOAT_EQ(*movie->instanceAlpha("touchLayer"), static_cast<float>(i) / 10) << i;
        EXPECT_EQ(frame(), stoppedAt);
    }
    // As with the fade-in, the eleventh frame acts on the full alpha, this time by jumping to the
    // end sequence.
    host->advance(1);
    EXPECT_EQ(frame(), kFadeIn);
    EXPECT_EQ(callbacks, 0);
    // Twelve frames lead from 110 to 122, one short of the signal, to show that the callback does
    // not come early.
    host->advance(123 - kFadeIn - 1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(frame(), 122);
    host->advance(1);  // frame 123 sends "movie_end"
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(callbackValue);
    EXPECT_TRUE(gameRunningAtCallback);
    EXPECT_EQ(Tutorial::movie(), nullptr);
    EXPECT_EQ(host->nativeStage().numChildren(), 0);
    // Time for a second signal to show itself, had anything been left running.
    host->advance(30);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TutorialTest, OtherScenesCloseOnOnePressAndLoopUntilThen) {
    ASSERT_TRUE(DataManager::saveClearData(1, 1));
    boot(480, 800);
    ASSERT_TRUE(start(2));
    host->advance(11);
    EXPECT_EQ(frame(), 294);
    // Unpressed, the page repeats from its loop label.
    host->advance(369 - 294);
    EXPECT_EQ(frame(), 296);
    host->advance(369 - 296);
    EXPECT_EQ(frame(), 296);
    pressOk();
    EXPECT_TRUE(Tutorial::isClosing());
    // Eleven frames for the closing fade and the jump to 110, then 13 up to frame 123.
    host->advance(11 + 123 - kFadeIn);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(Manager::_renderer->isStarted());
}

TEST_F(TutorialTest, Tutorial1LoopsWithoutPresses) {
    boot(480, 800);
    ASSERT_TRUE(start(1));
    host->advance(11);
    ASSERT_EQ(frame(), 1);
    host->advance(104);
    EXPECT_EQ(frame(), 1) << "frame 105 goes back to the page's start";
    Tutorial::movie()->setVar("tNo", 7);
    // 104 frames bring the movie back to frame 1 and one more moves it on, by which time the
    // script of frame 1 must have run again.
    host->advance(105);
    EXPECT_EQ(Tutorial::movie()->var("tNo"), 0) << "frame 1 sets tNo to 0";
    pressOk();
    EXPECT_EQ(frame(), 124);
    host->advance(204 - 124);
    EXPECT_EQ(frame(), 126) << "frame 204 goes back to Tutorial1_1_loop";
}

// At 1080 x 1920 the width limits the scale to 2.25, so the picture is 1800 high with 60 left
// above. At 1536 x 2048 the height limits it to 2.56; 480 * 2.56 = 1228.8 is cut to 1228, leaving
// 154 at each side and making scaleX slightly smaller than scaleY.
TEST_F(TutorialTest, TheMovieCoversTheViewport) {
    struct Case {
        int w, h;
        float x, y, sx, sy;
    } cases[] = {
        {1080, 1920, 0, 60, 2.25f, 2.25f},
        {1536, 2048, 154, 0, 1228.0f / 480.0f, 2.56f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        boot(c.w, c.h);
        ASSERT_TRUE(start(1));
        const eng::MoviePlayer* m = Tutorial::movie();
        EXPECT_FLOAT_EQ(m->x, c.x);
        EXPECT_FLOAT_EQ(m->y, c.y);
        EXPECT_FLOAT_EQ(m->scaleX, c.sx);
        EXPECT_FLOAT_EQ(m->scaleY, c.sy);
        // Takes down by hand what TearDown does at the end, because the next round boots a new
        // host.
        Tutorial::destroy();
        Manager::_renderer = nullptr;
        root.reset();
        host.reset();
    }
}

// Sets a tween, a timer and the root's counters going before the movie opens, then checks which of
// them stand still. The values are taken after one frame, so the tween is known to have been
// moving.
TEST_F(TutorialTest, TheGameStandsStillWhileTheMovieShows) {
    boot(1080, 1920);
    float tweened = 0;
    auto tween = eng::Tween::create(nullptr, 10.0);
    tween->animate(&tweened, 100);
    Manager::addJuggler(tween, Manager::JUGGLER_MAIN);
    int timerFired = 0;
    eng::Timer timer(0.1, 0);
    timer.setOnTimer([&] { ++timerFired; });
    timer.start();
    host->advance(1);
    const float tweenedBefore = tweened;
    const int framesBefore = gameFrames;
    ASSERT_GT(tweenedBefore, 0);

    ASSERT_TRUE(start(1));
    host->advance(40);
    host->touchDown(20, 20);  // away from ok: the movie takes it all the same
    host->touchUp(20, 20);
    EXPECT_TRUE(host->pressBack()) << "the back key neither acts nor leaves";
    EXPECT_FALSE(host->exitRequested());
    EXPECT_EQ(gameFrames, framesBefore);
    EXPECT_EQ(tweened, tweenedBefore);
    EXPECT_EQ(gameTouches, 0);
    EXPECT_GT(timerFired, 10) << "timers go on";

    // Sends the end signal directly, which skips the pages and both fades.
    Tutorial::movie()->emit(Tutorial::MOVIE_END);
    host->advance(1);
    EXPECT_EQ(callbacks, 1);
    // A further frame gives the restarted game a chance to advance its counters and the tween.
    host->advance(1);
    EXPECT_GT(gameFrames, framesBefore);
    EXPECT_GT(tweened, tweenedBefore);
    host->touchDown(20, 20);
    // The same touch now reaches the root, so the zero above was the movie's doing.
    EXPECT_EQ(gameTouches, 1);
}

// A failed start must leave the game as it was: renderer running, device keys not held, no
// callback. The second text has a scene but neither labels nor instances, and the third asks for a
// picture that cannot be found.
TEST_F(TutorialTest, AMovieThatCannotBeReadShowsNothing) {
    boot(480, 800);
    const std::string texts[] = {"", "movie 480 800 30 10\nscene Tutorial1 1 10\n",
                                 "movie 480 800 30 1\nscene Tutorial1 1 1\nlayer l\nkey 1 image no_such_picture\n"};
    for (const std::string& text : texts) {
        // Captures the text by value, so the source does not depend on the loop variable.
        Tutorial::movieSource = [text] { return text; };
        EXPECT_FALSE(start(1)) << text;
        EXPECT_EQ(Tutorial::movie(), nullptr);
        EXPECT_TRUE(Manager::_renderer->isStarted());
        EXPECT_FALSE(Manager::holdDeviceKeys);
    }
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
