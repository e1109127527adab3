#pragma once
// The base of the one scene object of the run: the tree of display layers in
// which every screen and stage is drawn, the pause button with the sliding
// pause panel, the black fades that cover every change of screen, the settings
// panel and skin screen that slide in over the current screen, and the delayed
// opening of the clear screen. It also holds the scene's flags and references.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "scene/SceneScreen.h"
#include "scene/SceneStage.h"

class KSWorld;

class SceneBase : public eng::Sprite {
public:
    // Makes the screens of the game by name ("Title", "StageSelect",
    // "Settings", "Skin", "Clear", "Loading"). Tests may replace it.
    using ScreenFactory = std::function<SceneScreenPtr(const std::string& name)>;

    static constexpr unsigned BACK_NORMAL = 0xE3CA95;
    static constexpr unsigned PAUSE_PANEL_COLOR = 0x7CBD27;
    static constexpr double CLEAR_DELAY = 3.1;  // seconds from the stage clear to the clear screen

    explicit SceneBase(ScreenFactory factory = nullptr);
    ~SceneBase() override;

    // Given their behaviour by Scene.
    virtual void reTryStage() {}
    virtual void make(const std::string& sceneName, unsigned stage, KSWorld* stageWorld) {
        (void)sceneName, (void)stage, (void)stageWorld;
    }

    bool isClear = false;
    bool isStart = true;
    std::shared_ptr<eng::Quad> backQuad;
    std::shared_ptr<eng::Sprite> baseLayer, mainLayer, tileLayer, backLayer, frogLayer, arrowLayer, coinLayer,
        changeLayer, uiLayer, fadeLayer, loadingLayer;
    SceneScreenPtr clear;
    std::shared_ptr<eng::Sprite> backImage;
    std::shared_ptr<eng::Image> arrowPointer, circle, shotPoint;
    SceneScreenPtr settingStage;
    std::string scene = "Title";
    unsigned currentStage = 0;
    bool noPhysics = true;
    bool isPause = true;
    std::unique_ptr<SceneStage> stageBase;
    KSWorld* world = nullptr;
    KSWorld* fakeWorld = nullptr;
    std::shared_ptr<eng::Sprite> pauseSprite, pausePanel;
    std::shared_ptr<eng::Quad> pauseQuad;
    std::shared_ptr<eng::Button> pauseBtn, retryBtn;

    void resetFlags();
    void setBackSelect();
    void setBackNormal();
    void makePausePanel();
    void pauseFunc();
    void pauseClose();
    void resetPause();
    void returnHome();
    // Screen to black (or back) over Manager::FADE_TIME, on the UI clock when
    // forUI, else on the main clock; callFunc runs before the fade quad goes.
    void fadeOUT(std::function<void()> callFunc = nullptr, bool forUI = false);
    void fadeIN(std::function<void()> callFunc = nullptr, bool forUI = false);
    void callBack();
    void callSettings();
    void closeSettings();
    void callSkin();
    // Opens the clear screen CLEAR_DELAY seconds later on the main clock;
    // an aim in progress is cancelled first, so that the main clock runs.
    void makeClearScene();
    // Ends an aim without a shot: aim pictures hidden, the arrow clock
    // detached and the main clock attached again. Nothing when not aiming.
    void cancelAim();
    void onRetryBtn();

    // The skin screen on show (the last one opened), and the clock on which
    // the settings panel was opened.
    SceneScreenPtr skinStage;
    unsigned settingsClock() const { return settingsClock_; }
    const ScreenFactory& screenFactory() const { return factory_; }

protected:
    // Ends what a finger is doing on the stage when play pauses: an aim ends
    // as a release at the frog would (no shot). Scene also ends drags.
    virtual void endTouchForPause() { cancelAim(); }
    // Adds a child on top of the scene, yet under the topmost child (the quit
    // dialog while one is open), which stays above everything.
    void addOnTop(const eng::DisplayObjectPtr& child);
    virtual eng::DisplayObject* topmost() const { return nullptr; }
    SceneScreenPtr makeScreen(const std::string& name) const;
    // A 480 x 800 quad of one colour.
    static std::shared_ptr<eng::Quad> fullQuad(unsigned color, float alpha = 1);
    // A button of the UI set at (x, y), with its "_on" texture when `pressed`.
    static std::shared_ptr<eng::Button> makeButton(const std::string& texture, float x, float y, bool pressed);
    // One-shot requests: a second Home or Select press during its fade does nothing.
    bool leaving_ = false;

private:
    ScreenFactory factory_;
    unsigned settingsClock_ = 0;
};
