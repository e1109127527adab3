#pragma once
// The one scene object of the run. It switches between what it shows (the
// title, the stage select, or a stage in play) through make, and loads,
// builds, starts, retries and tears down the stage. Split by concern:
// Scene.cpp makes and switches scenes, SceneLoop.cpp holds the frame loop and
// the camera, SceneTouch.cpp the touch input, aiming and the back key.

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

    // Touch input, aiming and the back key (SceneTouch.cpp).
    void touchDevice(eng::TouchEvent& event);
    void onBackKey();
    bool touchDownFlag = false;
    std::shared_ptr<eng::Shape> aShape;  // the forecast band

private:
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
