#pragma once
// The one scene object of the run. It switches between what it shows (the
// title, the stage select, or a stage in play) through make, and loads,
// builds, starts, retries and tears down the stage. Split by concern:
// Scene.cpp makes and switches scenes, SceneLoop.cpp holds the frame loop and
// the camera, SceneTouch.cpp the touch input, aiming and the back key.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timer.h"
#include "engine/core/Geometry.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "chara/FakeFrog.h"
#include "scene/SceneBase.h"

class Scene : public SceneBase {
public:
    // Makes the stage object of a stage number in a world.
    using StageFactory = std::function<std::unique_ptr<SceneStage>(unsigned stage, KSWorld& world)>;
    // Starts the tutorial of a stage if it has one and it is due; gives true
    // when it started (the scene hides until `done` is called).
    using TutorialStart =
        std::function<bool(unsigned stage, const std::string& sceneName, std::function<void()> done)>;

    explicit Scene(ScreenFactory screens = nullptr, StageFactory stages = nullptr);
    ~Scene() override;

    void make(const std::string& sceneName, unsigned stage, KSWorld* world) override;
    void reTryStage() override;
    void makeDisplay();
    void loadStage();
    void makeStage();
    void loadCompleteHandler();
    void resetValue();
    void destroy();
    void setTutrialFlag();
    // The stage object in play (null on a menu).
    StageBase* stage() const { return stageBase ? stageBase->base() : nullptr; }

    // Fields of switching.
    SceneScreenPtr loading;           // the loading animation on show
    std::unique_ptr<eng::Timer> timer;  // the delay before a scene is revealed
    std::shared_ptr<eng::Quad> quad;  // the black cover
    bool isTutorial = false;
    SceneScreenPtr menu;              // the title or the stage select on show
    TutorialStart tutorialStart;

    // Frame handler and touch handler (registered while a stage plays).
    bool isLoopRegistered() const { return loopId_ != 0; }
    bool isTouchRegistered() const { return touchId_ != 0; }

    // Frame loop and camera (SceneLoop.cpp).
    void loop();
    // Puts the camera offset on stage point (x, y), shown at (240, 600).
    void setCameraPos(double px, double py);
    void startGame();
    void setStartText();
    void setStartTextTween();
    // The zoom button's action; false when refused.
    bool zoomFunc(bool out);
    void startGameFunc();
    // Steering of the current frog: adds (dx, dy) m/s to a flying frog's velocity
    // (dx taken as 0 while it touches something).
    void moveFrog(double dx, double dy);
    // The end of frog i's clear landing.
    void endClearAnimationCallback(unsigned frogIndex);
    // The camera target of the current frog's screen point (while aiming).
    void setCameraTarget();
    // Ends an aim without a shot and hides the aim veil (the clear, a landing).
    void dropAim();
    static constexpr unsigned STARTCAMERACOUNT = 30;
    static constexpr double ZOOMOUT_SCALE = 0.5;
    double cameraTargetX = 0, cameraTargetY = 0;
    bool isFlick = false;
    eng::Point pastTarget;
    bool isTouching = false;
    bool isMoveTouchDown = false;
    double touchMoveVal = 0;  // m/s of steering per frame
    double movePos = 0;       // pixels the follow looks ahead of a flying frog
    std::vector<eng::Point> startCameraTarget;
    unsigned startCameraCount = 0;
    unsigned startCameraTimeCount = 0;
    bool isZoom = false;
    bool zoomOUT = false;
    double zoomScale = 1;
    double zoomTarget = 1;
    std::shared_ptr<eng::TextField> startText;
    std::shared_ptr<eng::DisplayObject> startImage;
    std::shared_ptr<eng::DisplayObject> shotIconImage;
    std::shared_ptr<eng::TextField> shotCountText;

    // Touch input, aiming and the back key (SceneTouch.cpp).
    void touchDevice(eng::TouchEvent& event);
    void onBackKey();
    // Starts (begin) or ends an aim at screen point p.
    void setTargetCircle(bool begin, eng::Point p);
    // Ends the aim in progress: shoots, or puts the frog back as it was.
    void finishAim(bool shoot);
    // A touch the host took away: an aim ends without a shot, a drag stops
    // where it is, a pan stops without a flick.
    void cancelTouch(const eng::Touch& touch);
    // The nearness test of the current frog: within 64 pixels at a begin, 32 at an end.
    bool setFrogTarget(eng::Point p, bool begin = true);
    void targeting(eng::Point p);
    void shotForecast();
    // A screen point of the overview mapped into the unzoomed view.
    eng::Point unzoom(eng::Point p) const;
    static constexpr unsigned PAST_COUNT = 2;
    static constexpr unsigned color = 0x736B2C;
    static constexpr unsigned fillColor = 0x968C41;
    static constexpr double lineWidth = 0;
    bool touchDownFlag = false;
    double touchStartPosX = 0, touchStartPosY = 0;
    double touchStartLayerX = 0, touchStartLayerY = 0;
    std::vector<eng::Point> pastTouch;
    std::unique_ptr<FakeFrog> fakeFrog;
    std::vector<eng::Point> fakePos;  // forecast samples, screen pixels
    std::shared_ptr<eng::Shape> aShape;  // the forecast band
    std::shared_ptr<eng::DisplayObject> quitDialog;
    // Counts of the frame loop's world steps and forecast steps (tests, tools).
    std::uint64_t worldSteps = 0;
    std::uint64_t forecastSteps = 0;
    // Per frog, the index of the clear point it took (-1: none yet).
    std::vector<int> clearTaken;
    // Frees the touch state without acting on it (a finger went up).
    void releaseTouch();

    // The quit dialog takes the touches even while the scene takes none (a
    // stage loading); otherwise as any container.
    eng::DisplayObject* hitTest(const eng::Point& local) override;

protected:
    eng::DisplayObject* topmost() const override { return quitDialog.get(); }
    // Pausing ends the touch in progress: an aim as a release at the frog
    // would (the frog normal, nothing shot), a drag as its release would.
    void endTouchForPause() override;

private:
    // Puts the drag marker on the grabbed point, through the zoom.
    void placeDragMarker();
    // Lets a frog icon's tap free the touch state it swallows.
    void takeIconEnds();
    void registerLoop();
    void unregisterLoop();
    void registerTouch();
    void unregisterTouch();
    // A menu screen's request for the next scene.
    void requestScene(const std::weak_ptr<SceneScreen>& screen, bool isTitle);
    // Replaces the loading animation on show by a new one.
    void showLoading();
    void fadeLoadingOut(double seconds);
    void startTimer(double seconds, std::function<void()> fn);
    void stopTimer();
    // Calls fn once when a load reports 1, unless a later make came first.
    std::function<void(double)> onLoaded(std::function<void()> fn);

    StageFactory stageFactory_;
    eng::DisplayObject::ListenerId loopId_ = 0;
    eng::DisplayObject::ListenerId touchId_ = 0;
    unsigned generation_ = 0;  // counts makes; stale load completions compare it
    bool retrying_ = false;
};
