// The frame loop's order and early returns, seen through what it runs: the
// non-stop and normal per-frame lists and the world steps; and the start
// tour's rest on each target. The stage is a recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/SceneFixture.h"

namespace {

class FrameLoop : public SceneFixture {
protected:
    // One frame with fresh recorders; what ran, in order.
    std::vector<std::string> frame() {
        std::vector<std::string> ran;
        CallBack::addNonStopCallBack(this, [&ran] {
            ran.push_back("nonstop");
        });
        CallBack::addCallBack(this, [&ran] {
            ran.push_back("normal");
        });
        const auto steps = scene->worldSteps;
        scene->loop();
        if (scene->worldSteps != steps) ran.push_back("step");
        CallBack::removeNonStopCallBack(this);
        CallBack::removeCallBack(this);
        return ran;
    }
};

TEST_F(FrameLoop, EarlyReturnsLeaveOutTheRestOfTheFrame) {
    playStage();
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        bool pause, zoom, stopProcess, stopWorld, clear;
        V ran;
    } cases[] = {
        {"play", false, false, false, false, false, V{"nonstop", "normal", "step"}},
        {"paused", true, false, false, false, false, V{"nonstop"}},
        {"zoom or overview", false, true, false, false, false, V{"nonstop"}},
        {"a clear landing", false, false, true, true, false, V{"nonstop"}},
        {"world stopped", false, false, false, true, false, V{"nonstop", "normal"}},
        {"cleared", false, false, false, false, true, V{"nonstop", "normal"}},
    };
    for (const Case& c : cases) {
        scene->isPause = c.pause;
        scene->isZoom = scene->zoomOUT = c.zoom;
        scene->zoomTarget = c.zoom ? Scene::ZOOMOUT_SCALE : 1;
        Manager::stopProcess = c.stopProcess;
        Manager::stopWorld = c.stopWorld;
        scene->isClear = c.clear;
        EXPECT_EQ(frame(), c.ran) << c.what;
    }
    scene->isPause = scene->isZoom = scene->zoomOUT = scene->isClear = false;
    Manager::stopProcess = Manager::stopWorld = false;
}

TEST_F(FrameLoop, TourRests31FramesOnATargetThenTheStartSignOpensPlayASecondLater) {
    scene->make(SceneManager::SCENE_STAGE, 3, &stageWorld);
    ASSERT_TRUE(until([&] { return scene->isLoopRegistered(); }));
    // The recorder's one target is (100, 200): the camera target (140, 400).
    int onTarget = 0;
    while (scene->isStart && onTarget < 100) {
        frames(1);
        if (scene->mainLayer->x == 140 && scene->mainLayer->y == 400) ++onTarget;
    }
    EXPECT_FALSE(scene->isStart);
    EXPECT_EQ(onTarget, 31);
    EXPECT_TRUE(scene->isPause);
    int signFrames = 0;
    while (scene->isPause && signFrames < 100) {
        frames(1);
        ++signFrames;
    }
    EXPECT_NEAR(signFrames, 30, 1);  // the Start sign: 0.25 + 0.5 + 0.25 s, on a clock of float steps
}

TEST_F(FrameLoop, ZoomingInFromTheOverviewTakes11Frames) {
    playStage();
    ASSERT_TRUE(scene->zoomFunc(true));
    frames(60);
    EXPECT_TRUE(scene->isZoom);  // the overview never ends by itself
    EXPECT_NEAR(scene->zoomScale, 0.5, 1e-3);
    EXPECT_FALSE(Manager::enableTouch());
    scene->zoomScale = 0.5;
    ASSERT_TRUE(scene->zoomFunc(false));
    int n = 0;
    while (scene->isZoom && n < 100) {
        frames(1);
        ++n;
    }
    EXPECT_EQ(n, 11);
    EXPECT_DOUBLE_EQ(scene->zoomScale, 1);
    EXPECT_TRUE(Manager::enableTouch());
    scene->isClear = true;
    EXPECT_FALSE(scene->zoomFunc(true));
    scene->isClear = false;
}

}  // namespace
