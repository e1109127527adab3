// Touch input on a real stage of stage file 1: where an aim starts and where
// a release cancels, the forecast it draws, steering a flying frog, dragging
// with the frogs pinned, frog icons that take a touch's end, and the back key.

#include <cmath>
#include <sstream>

#include "PlayFixture.h"
#include "chara/ChangeFrog.h"
#include "engine/display/Event.h"
#include "scene/PlayGeometry.h"
#include "scene/QuitDialog.h"
#include "util/KMouse.h"

namespace {

class Touch : public PlayFixture {
protected:
    void down(eng::Point p) { host().touchDown(p.x, p.y); }
    void move(eng::Point p) { host().touchMove(p.x, p.y); }
    void up(eng::Point p) { host().touchUp(p.x, p.y); }
    // A straight-up shot of `pull` pixels: down on the frog, a move, the release.
    void shootUp(float pull) {
        const eng::Point f = frogOnScreen();
        down(f + eng::Point(0, 5));
        move(f + eng::Point(0, pull));
        up(f + eng::Point(0, pull));
    }
    unsigned dialogs() {
        unsigned n = 0;
        for (int i = 0; i < scene().numChildren(); ++i)
            if (dynamic_cast<QuitDialog*>(scene().getChildAt(i))) ++n;
        return n;
    }
};

TEST_F(Touch, AnAimStartsBelow64PixelsFromTheRestingFrog) {
    open(1);
    struct Case {
        float distance;
        bool aims;
    } cases[] = {{0, true}, {63, true}, {63.9f, true}, {64, false}, {90, false}};
    for (const Case& c : cases) {
        const eng::Point f = frogOnScreen();
        down(f + eng::Point(-c.distance, 0));
        EXPECT_EQ(Manager::onTouchControl, c.aims) << c.distance;
        // Back onto the frog and up: a cancel when aiming.
        move(f);
        up(f);
        EXPECT_FALSE(Manager::onTouchControl);
        EXPECT_FALSE(Manager::shot) << c.distance;
        frames(1);
    }
    EXPECT_EQ(stage().shotCount, 0u);
}

TEST_F(Touch, AReleaseBelow32PixelsCancelsAndAt32ShootsWithTheLastMove) {
    struct Case {
        float lastMove, release;
        bool shoots;
    } cases[] = {{31.9f, 31.9f, false}, {100, 31.9f, false}, {20, 32, true}, {100, 32, true}, {100, 100, true}};
    for (const Case& c : cases) {
        open(1);
        const eng::Point f = frogOnScreen();
        down(f + eng::Point(0, 10));
        move(f + eng::Point(0, c.lastMove));
        up(f + eng::Point(0, c.release));
        EXPECT_EQ(Manager::shot, c.shoots) << c.lastMove << " " << c.release;
        EXPECT_EQ(stage().shotCount, c.shoots ? 1u : 0u);
        if (c.shoots) {
            EXPECT_NEAR(Manager::powerLength, c.lastMove, 1e-3);  // the release point does not count
        }
        EXPECT_FALSE(Manager::onTouchControl);
        EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_MAIN));
        EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_ARROW));
        frames(2);
        EXPECT_EQ(frog().isBulletStone(), c.shoots);
    }
}

TEST_F(Touch, TheForecastSteps23TimesAndKeeps22Samples) {
    open(1);
    const eng::Point f = frogOnScreen();
    down(f + eng::Point(0, 10));
    EXPECT_FALSE(scene().aShape->visible);  // a pull of 10: no forecast, the circle stays
    EXPECT_TRUE(scene().circle->visible);
    EXPECT_FALSE(scene().shotPoint->visible);
    EXPECT_TRUE(Manager::isJugglerEnabled(Manager::JUGGLER_ARROW));
    EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_MAIN));
    const auto before = scene().forecastSteps;
    move(f + eng::Point(0, 124));
    EXPECT_EQ(scene().forecastSteps - before, 23u);
    ASSERT_EQ(scene().fakePos.size(), 22u);
    EXPECT_TRUE(scene().aShape->visible);
    EXPECT_EQ(scene().arrowPointer->x, scene().fakePos[21].x);
    EXPECT_EQ(scene().arrowPointer->y, scene().fakePos[21].y);
    EXPECT_NEAR(scene().shotPoint->y, f.y + 124, 1e-3);  // the pull point
    EXPECT_NEAR(Manager::shotRad, 3 * play::PI / 2, 1e-6);
}

TEST_F(Touch, TheForecastPointerStandsWhereTheFrogIsAfterTheSame23Steps) {
    // Stage 4 leaves the frog a free flight of 23 steps for these pulls:
    // nothing in its way, no coin, no clear point.
    struct Case {
        double degrees;  // the pull's direction from the frog, y down: 90 straight down
        float pull;
    } cases[] = {{90, 124}, {90, 60}, {135, 124}, {135, 90}, {120, 124}, {105, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, " << c.pull << " px");
        open(4);
        const eng::Point f = frogOnScreen();
        const double r = c.degrees * play::PI / 180;
        const eng::Point pull(static_cast<float>(std::cos(r) * c.pull), static_cast<float>(std::sin(r) * c.pull));
        down(f);
        move(f + pull);
        ASSERT_EQ(scene().fakePos.size(), 22u);
        const eng::Point pointer(scene().arrowPointer->x, scene().arrowPointer->y);
        const eng::Point offset(scene().mainLayer->x, scene().mainLayer->y);
        up(f + pull);
        frames(23);  // the shot is taken, with the world's first step, in the frame after the release
        const eng::Point at = frog().getPosition() + offset;
        EXPECT_GT((at - f).length(), 40);  // it flew
        EXPECT_LE((at - pointer).length(), 1.0) << at.x << ", " << at.y << " against " << pointer.x << ", " << pointer.y;
        EXPECT_TRUE(frog().isBulletStone());
        EXPECT_EQ(stage().coinCount, 0u);
    }
}

TEST_F(Touch, SteeringChangesAFlyingFrogsSpeedBy00625PerFrameTowardsTheTouchedSide) {
    struct Case {
        float x;
        double sign;
    } cases[] = {{100, -1}, {240, 1}, {400, 1}};
    for (const Case& c : cases) {
        open(1);
        shootUp(124);
        frames(3);
        ASSERT_TRUE(frog().isBulletStone());
        const double vx0 = frog().body.body->GetLinearVelocity().x;
        down(eng::Point(c.x, 300));
        frames(1);
        const double vx1 = frog().body.body->GetLinearVelocity().x;
        // Box2D's damping divides the speed by 1 + 0.2 / 15 in the step, and
        // the small bottom body held to the frog takes its share (0.8 %).
        EXPECT_NEAR(vx1 - vx0 / (1 + 0.2 / 15), c.sign * 0.0625 / (1 + 0.2 / 15), 1e-3) << c.x;
        EXPECT_TRUE(scene().isMoveTouchDown);
        up(eng::Point(c.x, 300));
        EXPECT_FALSE(scene().isMoveTouchDown);
        EXPECT_EQ(scene().touchMoveVal, 0);
    }
}

TEST_F(Touch, ADragPinsEveryFrogAndItsReleaseUnpinsThem) {
    open(6);
    // The pickable crate on the shelf, centre (75, 255) in stage pixels.
    const eng::Point crate = eng::Point(75, 255) + eng::Point(scene().mainLayer->x, scene().mainLayer->y);
    down(crate);
    EXPECT_TRUE(KMouse::isDragging());
    EXPECT_TRUE(frog().pinJoint);
    EXPECT_TRUE(scene().shotPoint->visible);
    EXPECT_FALSE(Manager::onTouchControl);
    move(crate + eng::Point(0, -40));
    frames(5);
    up(crate + eng::Point(0, -40));
    EXPECT_FALSE(KMouse::isDragging());
    EXPECT_FALSE(frog().pinJoint);
    EXPECT_FALSE(scene().shotPoint->visible);
}

TEST_F(Touch, AFingerUpOnAFrogIconLeavesTheNextTouchFree) {
    open(1);
    ChangeFrog& icon = *stage().changeFrog[0];
    const eng::Rectangle b = icon.btn->getBounds(nullptr);
    const eng::Point p(b.x + b.width / 2, b.y + b.height / 2);
    down(p);
    EXPECT_TRUE(scene().touchDownFlag);
    frames(1);
    up(p);
    EXPECT_FALSE(scene().touchDownFlag);
    // The next touch on the frog aims at once.
    down(frogOnScreen());
    EXPECT_TRUE(Manager::onTouchControl);
}

TEST_F(Touch, BackKeyPausesThenOpensOneQuitDialogAndDoesNothingAfterTheClear) {
    open(1);
    host().pressBack();
    EXPECT_TRUE(scene().isPause);
    EXPECT_EQ(dialogs(), 0u);
    host().pressBack();
    host().pressBack();
    EXPECT_EQ(dialogs(), 1u);
    // Cancel destroys it; the next back key makes a new one.
    auto* dialog = dynamic_cast<QuitDialog*>(scene().quitDialog.get());
    ASSERT_NE(dialog, nullptr);
    dialog->cancelButton()->dispatchEventWith(eng::EventType::TRIGGERED);
    frames(40);
    EXPECT_EQ(scene().quitDialog, nullptr);

    Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(std::string(VELMO_TEST_SOURCE) + "/tests/replays/stage1.txt", error)) << error;
    open(1);
    ASSERT_TRUE(runner_->play(replay).cleared);
    host().pressBack();
    frames(1);
    EXPECT_FALSE(scene().isPause);
    EXPECT_EQ(dialogs(), 0u);
}

TEST_F(Touch, PausingEndsAnAimOrADragAsTheirReleaseWould) {
    // Down, a pull, the back key, the pause panel's Back, then a tap far from
    // the frog: nothing is shot, and at the pause nothing of the aim or the
    // drag is left.
    struct Case {
        unsigned stage;
        bool drag;         // down on the pickable crate rather than on the frog
        eng::Point start;  // stage pixels (the crate), or the frog's offset
        eng::Point pull;
    } cases[] = {{1, false, {0, 5}, {-60, 90}}, {1, false, {0, 0}, {0, 20}}, {6, true, {75, 255}, {0, -40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << (c.drag ? ", a drag" : ", an aim"));
        open(c.stage);
        const eng::Point offset(scene().mainLayer->x, scene().mainLayer->y);
        const eng::Point start = c.drag ? c.start + offset : frogOnScreen() + c.start;
        const eng::Point to = start + c.pull;
        eng::Point back;
        for (int i = 0; i < scene().pausePanel->numChildren(); ++i) {
            eng::DisplayObject* b = scene().pausePanel->getChildAt(i);
            if (dynamic_cast<eng::Button*>(b) && b->x == 10 && b->y == 10)
                back = eng::Point(b->x + b->width() / 2, b->y + b->height() / 2);
        }
        ASSERT_GT(back.x, 10);
        std::ostringstream text;
        text << "1 down " << start.x << " " << start.y << "\n2 move " << to.x << " " << to.y << "\n3 back\n"
             << "30 down " << back.x << " " << back.y << "\n31 up " << back.x << " " << back.y << "\n"
             << "70 down 400 300\n71 up 400 300\nend 150\n";
        std::istringstream in(text.str());
        Replay replay;
        std::string error;
        ASSERT_TRUE(replay.parse(in, error)) << error;
        const ReplayResult result = runner_->play(replay, [&](int f) {
            if (f != 3) return true;
            EXPECT_TRUE(scene().isPause);
            EXPECT_FALSE(Manager::onTouchControl);
            EXPECT_FALSE(scene().arrowLayer->visible);
            EXPECT_FALSE(scene().circle->visible);
            EXPECT_FALSE(scene().shotPoint->visible);
            EXPECT_FALSE(stage().shotBlackLayer->visible);
            EXPECT_FALSE(Manager::isJugglerEnabled(Manager::JUGGLER_ARROW));
            EXPECT_NE(frog().status, FrogBase::STATUS_ANGRY);  // the aiming face is gone
            EXPECT_FALSE(KMouse::isDragging());
            EXPECT_FALSE(frog().pinJoint);
            EXPECT_FALSE(scene().touchDownFlag);
            return true;
        });
        EXPECT_FALSE(scene().isPause);  // the panel's Back closed it
        EXPECT_EQ(result.shots, 0u);
        EXPECT_FALSE(frog().isBulletStone());
        EXPECT_FALSE(scene().arrowLayer->visible);
    }
}

TEST_F(Touch, TheQuitDialogOpensAboveTheLoadingCoverAndTheSettingsPanelAndTakesTheTouches) {
    // With the dialog open it is the scene's top child, the touch at its
    // Cancel reaches Cancel, and Cancel closes it.
    auto checkOnTopAndCancel = [&](eng::DisplayObject* beneath) {
        ASSERT_EQ(dialogs(), 1u);
        auto* dialog = dynamic_cast<QuitDialog*>(scene().quitDialog.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(scene().getChildIndex(dialog), scene().numChildren() - 1);
        EXPECT_LT(scene().getChildIndex(beneath), scene().getChildIndex(dialog));
        const eng::Rectangle b = dialog->cancelButton()->getBounds(nullptr);
        const eng::Point p(b.x + b.width / 2, b.y + b.height / 2);
        eng::DisplayObject* hit = scene().root()->hitTest(p);
        bool onCancel = false;
        for (eng::DisplayObject* o = hit; o; o = o->parent()) onCancel = onCancel || o == dialog->cancelButton().get();
        EXPECT_TRUE(onCancel);
        down(p);
        up(p);
        EXPECT_EQ(scene().quitDialog, nullptr);
        EXPECT_EQ(dialogs(), 0u);
    };
    {
        SCOPED_TRACE("the back key while the stage loads");
        bool pressed = false;
        std::string error;
        ASSERT_TRUE(runner_->startStage(1, error, [&] {
            if (pressed) return;
            pressed = true;
            ASSERT_FALSE(scene().touchable);  // the scene itself takes no touch while it loads
            ASSERT_GT(scene().fadeLayer->numChildren(), 0);
            EXPECT_TRUE(scene().fadeLayer->getChildAt(0)->visible);  // the black cover
            host().pressBack();
            checkOnTopAndCancel(scene().loadingLayer.get());
        })) << error;
        EXPECT_TRUE(pressed);
    }
    {
        SCOPED_TRACE("the back key with Settings open over the pause panel");
        host().pressBack();
        frames(20);
        scene().callSettings();
        frames(20);
        ASSERT_TRUE(scene().settingStage);
        host().pressBack();
        checkOnTopAndCancel(scene().settingStage.get());
        EXPECT_TRUE(scene().settingStage->visible);
        EXPECT_TRUE(scene().isPause);
    }
}

}  // namespace
