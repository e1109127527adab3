// The scene frame on a fake clock: the layer order, the pause panel on the
// UI clock, the overlays, the Home and Select fades and the delayed clear
// screen.

#include "SceneFixture.h"
#include "engine/display/Button.h"

namespace {

// Puts a Scene through its pause panel, overlays, fades and delayed clear screen, and checks what
// shows after exact numbers of 1/30 s frames. Much depends on which juggler carries a movement:
// pausing detaches the main clock and attaches the UI clock, so whatever must move during a pause
// runs on the UI clock, while the clear screen waits on the main one. Tests that need a stage call
// playStage() first, which runs frames until isPause is false. Several timings are pinned by
// stopping one frame early and then stepping once more.
TEST_F(SceneFixture, LayersStandInDrawingOrderAndTheZoomLayerScalesAboutTheFrogAnchor) {
    const std::vector<eng::DisplayObject*> order = {scene->backQuad.get(), scene->baseLayer.get(),
                                                    scene->changeLayer.get(), scene->uiLayer.get(),
                                                    scene->clear.get(), scene->fadeLayer.get(),
                                                    scene->loadingLayer.get()};
    ASSERT_EQ(scene->numChildren(), static_cast<int>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(scene->getChildAt(static_cast<int>(i)), order[i]);
    const std::vector<eng::DisplayObject*> base = {scene->mainLayer.get(), scene->arrowLayer.get(),
                                                   scene->coinLayer.get()};
    const std::vector<eng::DisplayObject*> camera = {scene->tileLayer.get(), scene->backLayer.get(),
                                                     scene->frogLayer.get()};
    // The camera layers sit inside mainLayer, itself child 0 of baseLayer, so one scale on
    // baseLayer zooms tiles, background and frogs together with the arrow and coin layers.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scene->baseLayer->getChildAt(static_cast<int>(i)), base[i]);
        EXPECT_EQ(scene->mainLayer->getChildAt(static_cast<int>(i)), camera[i]);
    }
    for (eng::DisplayObject* untouchable : {static_cast<eng::DisplayObject*>(scene->backQuad.get()),
                                            static_cast<eng::DisplayObject*>(scene->tileLayer.get()),
                                            static_cast<eng::DisplayObject*>(scene->arrowLayer.get()),
                                            static_cast<eng::DisplayObject*>(scene->coinLayer.get()),
                                            static_cast<eng::DisplayObject*>(scene->fadeLayer.get()),
                                            static_cast<eng::DisplayObject*>(scene->loadingLayer.get())})
        EXPECT_FALSE(untouchable->touchable);
    EXPECT_FALSE(scene->clear->visible);
    // Scaling the zoom layer keeps the screen point (240, 600) in place.
    scene->baseLayer->setScale(0.5f);
    // Only the anchor stays put: at scale 0.5 the point x = 0 moves to 240 - 240 * 0.5 = 120,
    // while x = 240 still maps to 240.
    const eng::Point p = scene->mainLayer->localToGlobal(eng::Point(240, 600));
    EXPECT_FLOAT_EQ(p.x, 240);
    EXPECT_FLOAT_EQ(p.y, 600);
    scene->baseLayer->setScale(1);
}

TEST_F(SceneFixture, PauseControlsSitWhereTheyShould) {
    ASSERT_TRUE(scene->pauseSprite && scene->pausePanel && scene->retryBtn);
    EXPECT_EQ(scene->pauseSprite->parent(), scene->uiLayer.get());
    // Closed, the panel is parked one screen width to the left; opening it slides x from -480 to
    // 0.
    EXPECT_FLOAT_EQ(scene->pausePanel->x, -480);
    // Right-aligned whatever the texture's width: the button's right edge comes out at 460, 20
    // short of the screen edge.
    EXPECT_FLOAT_EQ(scene->retryBtn->x, 480 - scene->retryBtn->buttonWidth() - 20);
    EXPECT_FLOAT_EQ(scene->retryBtn->y, 20);
    EXPECT_EQ(scene->pauseSprite->getChildIndex(scene->retryBtn.get()), scene->pauseSprite->numChildren() - 1)
        << "the retry button stays above the open panel";
    struct Place {
        const char* name;
        float x, y;
    };
    // These positions are relative to the panel, so they hold while it is parked off screen: x =
    // 115 is then at -365 on the screen.
    for (const Place p : {Place{"btn_pause_Home", 115, 160}, Place{"btn_pause_Settings", 245, 160},
                          Place{"btn_pause_Select", 115, 320}, Place{"btn_pause_Retry", 115, 480},
                          Place{"btn_Back_L", 10, 10}}) {
        SCOPED_TRACE(p.name);
        // A missing name and a child that is not a button both give null here, and the assertion
        // stops the test before the pointer is used.
        auto* b = dynamic_cast<eng::Button*>(scene->pausePanel->getChildByName(p.name));
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->x, p.x);
        EXPECT_FLOAT_EQ(b->y, p.y);
        EXPECT_NE(b->upState(), nullptr);
        EXPECT_NE(b->downState(), nullptr) << "pressed texture";
    }
}

TEST_F(SceneFixture, PauseOpensAndClosesOnTheUiClockAndHaltsTheMainClock) {
    playStage();
    float probe = 0;
    // The tween takes ten seconds, far longer than this test runs, so it cannot stand still merely
    // because it has finished.
    Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(&probe, 10)->animate(&probe, 10);

    scene->pauseFunc();
    EXPECT_TRUE(scene->isPause);
    EXPECT_TRUE(scene->pauseQuad->visible);
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_MAIN));
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_UI));
    const float frozen = probe;
    seconds(0.5);
    EXPECT_FLOAT_EQ(scene->pausePanel->x, 0) << "slid in within 0.5 s";
    EXPECT_FLOAT_EQ(probe, frozen) << "the main clock stands still while paused";
    scene->pauseFunc();  // already paused: nothing changes
    EXPECT_FLOAT_EQ(scene->pausePanel->x, 0);

    scene->pauseClose();
    // The slide takes 15 frames. This runs 14 of them, so the panel must still count as open, and
    // the single frame below ends it.
    seconds(0.5 - FRAME);
    EXPECT_TRUE(scene->isPause) << "play resumes only at the end of the slide";
    EXPECT_TRUE(scene->pauseQuad->visible);
    frames(1);
    EXPECT_FALSE(scene->isPause);
    EXPECT_FALSE(scene->pauseQuad->visible);
    EXPECT_FLOAT_EQ(scene->pausePanel->x, -480);
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_MAIN));
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_UI));

    // isClear is set by hand after a normal close, so nothing but that flag can be what refuses
    // the pause.
    scene->isClear = true;
    scene->pauseFunc();
    EXPECT_FALSE(scene->isPause) << "no pause after the clear";
}

TEST_F(SceneFixture, SettingsFromThePausePanelRunOnTheUiClockAndLeaveThePanelOpen) {
    playStage();
    scene->pauseFunc();
    seconds(0.5);
    scene->callSettings();
    ASSERT_NE(scene->settingStage, nullptr);
    // The main clock is detached while paused, so a settings panel sliding on it would never
    // arrive.
    EXPECT_EQ(scene->settingsClock(), Manager::JUGGLER_UI);
    EXPECT_FLOAT_EQ(scene->settingStage->y, -800);
    seconds(0.5);
    EXPECT_FLOAT_EQ(scene->settingStage->y, 0);
    scene->settingStage->closeSettings();
    seconds(0.5);
    // Closing hides the panel but keeps the object, and the pause underneath is left as it was.
    EXPECT_FALSE(scene->settingStage->visible);
    EXPECT_TRUE(scene->isPause);
    EXPECT_FLOAT_EQ(scene->pausePanel->x, 0);
    // Reopening reuses the one panel.
    scene->callSettings();
    EXPECT_EQ(made["Settings"], 1);
}

TEST_F(SceneFixture, SettingsFromTheTitleRunOnTheMainClock) {
    scene->make(SceneManager::TITLE, 1, &stageWorld);
    // The menu screen is made only once its assets are in, so frames have to run before its
    // callbacks can be used.
    ASSERT_TRUE(until([&] { return scene->menu != nullptr; }));
    // Nothing is paused on the title, so the main clock is running and can carry the slide.
    scene->menu->callSettings();
    EXPECT_EQ(scene->settingsClock(), Manager::JUGGLER_MAIN);
    seconds(0.5);
    EXPECT_FLOAT_EQ(scene->settingStage->y, 0);
}

TEST_F(SceneFixture, EverySkinOpeningMakesANewScreenAndTheClosedOneIsReleased) {
    scene->make(SceneManager::STAGE_SELECT, 0, &stageWorld);
    ASSERT_TRUE(until([&] { return scene->menu != nullptr; }));
    scene->menu->call(SceneManager::SKIN);
    seconds(0.5);
    // Held weakly, since a shared pointer in the test would keep the screen alive and hide whether
    // the scene lets go of it. The fixture's own list of screens is weak for the same reason.
    std::weak_ptr<SceneScreen> first = scene->skinStage;
    ASSERT_FALSE(first.expired());
    EXPECT_FLOAT_EQ(first.lock()->y, 0);
    EXPECT_FALSE(scene->uiLayer->visible) << "the stage select hides under the skin screen";
    first.lock()->backListener();
    // The stage select returns as soon as back is pressed, while the skin screen still needs its
    // 15 frames to slide away.
    EXPECT_TRUE(scene->uiLayer->visible);
    seconds(0.5 - FRAME);
    EXPECT_FALSE(first.expired());
    frames(1);
    EXPECT_TRUE(first.expired()) << "released at the end of its slide-out";
    scene->menu->call(SceneManager::SKIN);
    EXPECT_EQ(made["Skin"], 2);
}

TEST_F(SceneFixture, HomeAndSelectFadeOnTheUiClockOnceAndEndOnBlack) {
    struct Case {
        const char* button;
        const char* next;
    };
    for (const Case c : {Case{"btn_pause_Home", SceneManager::TITLE}, Case{"btn_pause_Select", SceneManager::STAGE_SELECT}}) {
        SCOPED_TRACE(c.button);
        // Counts start afresh for each case, so the 0 and 1 expected below belong to this button
        // alone.
        made.clear();
        playStage(5);
        scene->pauseFunc();
        seconds(0.5);
        auto* b = scene->pausePanel->getChildByName(c.button);
        ASSERT_NE(b, nullptr);
        b->dispatchEventWith(eng::EventType::TRIGGERED);
        b->dispatchEventWith(eng::EventType::TRIGGERED);  // pressed again during the fade
        seconds(0.5);
        EXPECT_EQ(scene->scene, c.next);
        // The scene's name has already changed, but its screen has not been made; looking up a
        // name never counted gives 0.
        EXPECT_EQ(made[c.next], 0) << "the screen comes once its assets are in";
        EXPECT_TRUE(scene->quad->visible) << "black until the next scene lifts its cover";
        EXPECT_FLOAT_EQ(scene->quad->alpha, 1);
        EXPECT_FALSE(scene->pauseSprite->visible);
        ASSERT_TRUE(until([&] { return scene->menu != nullptr; }));
        EXPECT_EQ(made[c.next], 1);
        log = StageLog{};
    }
}

TEST_F(SceneFixture, TheClearScreenOpens3Point1SecondsAfterTheClearOnTheMainClock) {
    playStage();
    scene->isClear = true;
    scene->makeClearScene();
    // The delay counts main-clock time only, so these 4 seconds add nothing and the full 3.1 s are
    // still to run afterwards.
    Manager::disableJuggler(Manager::JUGGLER_MAIN);
    seconds(4);
    EXPECT_FALSE(scene->clear->visible) << "never while the main clock is detached";
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
    // 3.1 s is 93 frames: 92 pass here with the screen still hidden, and the next one opens it.
    seconds(3.1 - FRAME);
    EXPECT_FALSE(scene->clear->visible);
    frames(1);
    EXPECT_TRUE(scene->clear->visible);
}

TEST_F(SceneFixture, AClearDeclaredDuringAnAimEndsTheAimSoTheClearScreenStillOpens) {
    playStage();
    // An aim holds the main clock and runs the arrow clock.
    Manager::onTouchControl = true;
    scene->arrowLayer->visible = scene->circle->visible = true;
    Manager::disableJuggler(Manager::JUGGLER_MAIN);
    Manager::enableJuggler(Manager::JUGGLER_ARROW);
    scene->isClear = true;
    // The clear screen's delay runs on the main clock, which the aim has detached. Unless this
    // call ends the aim and lets that clock run again, the delay would never elapse and the stage
    // would hang.
    scene->makeClearScene();
    EXPECT_FALSE(Manager::onTouchControl);
    EXPECT_FALSE(scene->arrowLayer->visible || scene->circle->visible);
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_ARROW));
    seconds(3.1);
    EXPECT_TRUE(scene->clear->visible);
}

}  // namespace
