// Scene changes and the stage lifecycle on a fake clock: when a stage comes
// into view, what a scene change tears down and purges, and how a retry
// restarts a stage without purging.

#include "SceneFixture.h"

namespace {

// Takes a Scene through stage builds, menus, retries and teardown, reading the results from log,
// where the recording stage notes its calls and build time, and from made, the count of screens.
// make() tears down what was there, drops work pending on the jugglers and brings in the new scene
// once its assets are loaded, so tests run until() before looking at it. reTryStage() instead
// rebuilds the same stage object at once and leaves pending work alone. Stage timings are counted
// in frames from the build.
TEST_F(SceneFixture, StageLoopStartsOneSecondAfterTheBuildAndTheCoverIsGoneHalfASecondLater) {
    struct Case {
        const char* name;
        bool setLoaded;  // next stage from the clear screen: the scene set is in already
    };
    for (const Case c : {Case{"cold load", false}, Case{"set already loaded", true}}) {
        SCOPED_TRACE(c.name);
        if (c.setLoaded) {
            // With the set loaded beforehand, make() builds the stage within the call itself, so
            // madeAt equals now_ before a single frame has run.
            Asset::loadAssets(SceneManager::SCENE_STAGE);
            eng::AssetSet::finishAll();
        }
        scene->make(SceneManager::SCENE_STAGE, 2, &stageWorld);
        if (c.setLoaded) {
            EXPECT_DOUBLE_EQ(log.madeAt, now_) << "built at once";
        }
        // madeAt is -1 until a stage is built. until() tests before it steps, so it stops on the
        // very frame of the build and now_ is still the build time.
        ASSERT_TRUE(until([&] { return log.madeAt >= 0; }));
        const double built = log.madeAt;
        ASSERT_NEAR(now_, built, 1e-9);
        EXPECT_FALSE(scene->touchable);
        EXPECT_FALSE(scene->noPhysics);
        EXPECT_TRUE(scene->isTouchRegistered());

        // 29 frames is 29/30 s, one short of the second after which the frame loop starts.
        frames(29);
        EXPECT_FALSE(scene->isLoopRegistered()) << "at " << now_ - built;
        ASSERT_TRUE(scene->quad->visible);
        EXPECT_FLOAT_EQ(scene->quad->alpha, 1);
        frames(1);
        EXPECT_TRUE(scene->isLoopRegistered()) << "at " << now_ - built;
        // 12 frames lead to 1.4 s, where the cover is still fading, and 3 more to 1.5 s, where it
        // is gone.
        seconds(0.4);
        EXPECT_TRUE(scene->quad->visible);
        EXPECT_GT(scene->quad->alpha, 0);
        seconds(0.1);
        EXPECT_FALSE(scene->quad->visible) << "cover gone at 1.5 s";
        EXPECT_EQ(scene->loading, nullptr) << "the loading animation faded out within the first second";
        // Back to a menu for the next case.
        scene->make(SceneManager::TITLE, 0, &stageWorld);
        // Reset after the make above, because that call records its own teardown. With madeAt back
        // at -1, the next case cannot take the old build for its own.
        log = StageLog{};
    }
}

TEST_F(SceneFixture, AStageBuildLeavesTheAimPicturesAndTheBackgroundHolders) {
    scene->make(SceneManager::SCENE_STAGE, 1, &stageWorld);
    ASSERT_TRUE(until([&] { return log.madeAt >= 0; }));
    EXPECT_NE(scene->backLayer->getChildByName("backQuad"), nullptr);
    EXPECT_EQ(scene->backLayer->getChildByName("backImage"), scene->backImage.get());
    EXPECT_EQ(scene->backQuad->color(), SceneBase::BACK_NORMAL);
    ASSERT_TRUE(scene->circle && scene->arrowPointer && scene->shotPoint);
    EXPECT_FALSE(scene->circle->visible);
    EXPECT_FALSE(scene->shotPoint->visible);
    EXPECT_EQ(scene->shotPoint->parent(), scene.get()) << "above every layer";
    // The camera starts on the stage's first target: point p shows at p + offset.
    EXPECT_FLOAT_EQ(scene->mainLayer->x, 240 - 240);
    // The recorder's one target is (100, 200). The x offset above is 0 and not 240 - 100 = 140, so
    // the start view does not move left to centre this target.
    EXPECT_EQ(scene->startCameraTarget.size(), 1u);
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_EFFECT));
    EXPECT_TRUE(static_cast<bool>(Manager::backKeyCallBack));
}

TEST_F(SceneFixture, MakeTearsTheStageDownOnceEmptiesTheLayersAndNoPurgedCompletionRuns) {
    scene->make(SceneManager::SCENE_STAGE, 4, &stageWorld);
    ASSERT_TRUE(until([&] { return log.madeAt >= 0; }));
    seconds(0.9);  // the reveal timer is due in 0.1 s
    ASSERT_FALSE(scene->isLoopRegistered());
    addContactCallbacks();
    int ran = 0;
    for (unsigned id = 0; id < Manager::MAX_JUGGLER_COUNT; ++id) {
        // Every clock is attached first, so a callback cannot stay silent merely because its
        // juggler was off when it was added.
        Manager::enableJuggler(id);
        Manager::getJuggler(id)->delayCall([&] { ++ran; }, 0.05);
    }
    scene->make(SceneManager::TITLE, 0, &stageWorld);
    // The list is exact, so it fixes the order as well: the stage object is destroyed before
    // either world is cleared.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"make", "destroy", "clearStageWorld", "clearPreviewWorld"}));
    // The recorder counts the lists inside its own destroy(), which shows they were emptied
    // beforehand; a check made here could not tell before from after.
    EXPECT_EQ(log.contactCallbacksAtDestroy, 0u) << "contact lists emptied before the teardown";
    EXPECT_EQ(scene->frogLayer->numChildren(), 0);
    EXPECT_EQ(scene->fadeLayer->numChildren(), 1);
    EXPECT_EQ(scene->fadeLayer->getChildAt(0), scene->quad.get());
    EXPECT_FALSE(scene->isTouchRegistered());
    EXPECT_TRUE(scene->noPhysics);

    // Six frames outlast both the 0.05 s callbacks and the 0.1 s left on the old reveal timer, so
    // anything that survived the change would have run by now.
    seconds(0.2);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(scene->isLoopRegistered()) << "the old stage's reveal never ran";
    EXPECT_FLOAT_EQ(scene->quad->alpha, 1) << "the new cover is not lifted by a stale timer";
    // A further scene change destroys nothing more.
    scene->make(SceneManager::STAGE_SELECT, 0, &stageWorld);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "destroy"), 1);
}

TEST_F(SceneFixture, MenusShowUnderTheCoverWhichLiftsAfterTheirAssetsAreIn) {
    for (const char* name : {SceneManager::TITLE, SceneManager::STAGE_SELECT}) {
        SCOPED_TRACE(name);
        made.clear();
        scene->make(name, 1, &stageWorld);
        EXPECT_TRUE(scene->touchable);
        EXPECT_EQ(scene->backQuad->color(), 0x000000u);
        ASSERT_TRUE(until([&] { return scene->menu != nullptr; }));
        EXPECT_EQ(made[name], 1);
        EXPECT_EQ(scene->menu->parent(), scene->uiLayer.get());
        EXPECT_TRUE(scene->quad->visible);
        // The limit of 1.05 s allows up to 32 frames, a little more than the 30 that make up one
        // second.
        ASSERT_TRUE(until([&] { return !scene->quad->visible; }, 1.05)) << "lifted by 1 s after the assets";
        EXPECT_EQ(scene->loading, nullptr);
        if (std::string(name) == SceneManager::STAGE_SELECT)
            EXPECT_TRUE(static_cast<bool>(scene->menu->callBack[SceneManager::SKIN]));
        else
            EXPECT_TRUE(static_cast<bool>(scene->menu->callSettings));
    }
}

TEST_F(SceneFixture, AMenuRequestFadesOutOnceThenMakesTheSceneItNamed) {
    scene->make(SceneManager::TITLE, 1, &stageWorld);
    ASSERT_TRUE(until([&] { return scene->menu && !scene->quad->visible; }));
    // A weak pointer lets the test see the release without keeping the old title alive.
    std::weak_ptr<SceneScreen> title = scene->menu;
    // The menu names its target in its own fields first, and the call then asks for the change;
    // for a stage, currentStage carries the number.
    scene->menu->scene = SceneManager::STAGE_SELECT;
    scene->menu->call(SceneManager::SCENE);
    scene->menu->call(SceneManager::SCENE);  // a second press during the fade
    // The fade lasts 15 frames. After 14 the title is still in force, and the next frame makes the
    // switch.
    seconds(0.5 - FRAME);
    EXPECT_EQ(scene->scene, SceneManager::TITLE);
    frames(1);
    EXPECT_EQ(scene->scene, SceneManager::STAGE_SELECT);
    EXPECT_TRUE(title.expired()) << "the title is released after the switch";
    ASSERT_TRUE(until([&] { return scene->menu != nullptr; }));
    EXPECT_EQ(made[SceneManager::STAGE_SELECT], 1);

    // The stage select asks for stage 7.
    scene->menu->scene = SceneManager::SCENE_STAGE;
    scene->menu->currentStage = 7;
    scene->menu->call(SceneManager::SCENE);
    ASSERT_TRUE(until([&] { return log.madeAt >= 0; }));
    EXPECT_EQ(scene->currentStage, 7u);
    EXPECT_EQ(scene->menu, nullptr);
}

TEST_F(SceneFixture, RetryRebuildsInPlaceWithoutPurgingAndFadesInOnTheUiClock) {
    playStage();
    addContactCallbacks();
    bool survived = false;
    // Due after only 3 frames of main-clock time, but that clock is held during the fade-in below,
    // so the callback has to stay queued until it runs again.
    Manager::getJuggler(Manager::JUGGLER_MAIN)->delayCall([&] { survived = true; }, 0.1);
    scene->reTryStage();
    scene->reTryStage();  // a second press while the first runs
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "reMake"), 1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "destroy"), 0);
    EXPECT_TRUE(KSContactListener::BeginContactList.empty());
    EXPECT_FALSE(scene->touchable);
    EXPECT_FALSE(scene->isLoopRegistered());
    // Frog 0 stands at (50, 700), so offsets of 190 and -100 bring it to (240, 600), the point the
    // zoom keeps in place.
    EXPECT_FLOAT_EQ(scene->mainLayer->x, 240 - 50) << "camera on frog 0";
    EXPECT_FLOAT_EQ(scene->mainLayer->y, 600 - 700);

    // The fade-in runs on the UI clock: with the main clock held it still ends.
    Manager::disableJuggler(Manager::JUGGLER_MAIN);
    seconds(0.5 - FRAME);
    EXPECT_EQ(scene->startImage, nullptr);
    frames(1);
    EXPECT_NE(scene->startImage, nullptr) << "Start sign at 0.5 s";
    EXPECT_TRUE(scene->isLoopRegistered());
    EXPECT_FALSE(scene->isStart) << "no start tour";
    EXPECT_TRUE(scene->isPause);
    EXPECT_EQ(scene->startText, nullptr) << "no caption";
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
    // Three main-clock frames are enough for the waiting callback, and 33 see the Start sign
    // through to its end.
    seconds(1.1);
    EXPECT_FALSE(scene->isPause);
    EXPECT_TRUE(scene->touchable);
    EXPECT_TRUE(survived) << "a retry purges no clock";
}

TEST_F(SceneFixture, RetryDuringAClearLandingPlaysTheRebuiltStageNormally) {
    playStage();
    // These flags are static and would outlive the old stage, so the retry has to clear them or
    // the rebuilt stage would stand still.
    Manager::stopWorld = Manager::stopProcess = true;
    scene->isClear = true;
    // The button is refused once isClear is set, but reTryStage() is not, so the clear screen can
    // still restart the stage.
    scene->onRetryBtn();
    EXPECT_TRUE(log.calls.back() != "reMake") << "the retry button does nothing after the clear";
    scene->reTryStage();  // the clear screen's Retry
    EXPECT_FALSE(Manager::stopWorld || Manager::stopProcess);
    EXPECT_FALSE(scene->isClear);
    // 48 frames cover the 15 of the fade-in and the 33 allowed for the Start sign, as in the retry
    // test above.
    seconds(1.6);
    EXPECT_FALSE(scene->isPause);
}

TEST_F(SceneFixture, DestroyTearsDownTheStageAndEveryChild) {
    playStage();
    // TearDown calls destroy() again on this same scene, so a second call has to be harmless.
    scene->destroy();
    // Unlike a scene change, this clears the stage world but not the preview world.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"make", "destroy", "clearStageWorld"}));
    EXPECT_EQ(scene->numChildren(), 0);
    EXPECT_FALSE(scene->isLoopRegistered());
}

TEST_F(SceneFixture, TutorialHidesTheSceneWhileTheStageIsBuiltUnderneath) {
    std::function<void()> done;
    // The hook's return value tells the scene whether a tutorial is shown, here for stage 6 alone.
    // The end callback is moved out to done, so that the test decides when the tutorial finishes.
    scene->tutorialStart = [&](unsigned n, const std::string&, std::function<void()> end) {
        done = std::move(end);
        return n == 6;
    };
    scene->make(SceneManager::SCENE_STAGE, 6, &stageWorld);
    EXPECT_TRUE(scene->isTutorial);
    EXPECT_FALSE(scene->visible);
    ASSERT_TRUE(until([&] { return scene->isLoopRegistered(); }));
    // The loop is registered by now, yet a full second must not use up the start sequence while
    // the scene is hidden.
    seconds(1);
    EXPECT_TRUE(scene->isStart) << "the frame loop idles under the tutorial";
    done();
    EXPECT_TRUE(scene->visible);
    EXPECT_FALSE(scene->isTutorial);
    // Play must still begin normally once the tutorial has ended, with the start sequence run in
    // view.
    ASSERT_TRUE(until([&] { return !scene->isPause; }));
}

}  // namespace
