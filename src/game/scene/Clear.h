#pragma once
// The clear screen: made once at start-up, hidden, and shown 3.1 s after a
// stage is cleared. It rates the attempt with one to three stars, records
// progress, shows badges for what is new, throws star sparks that fall in a
// small physics world of its own, sets off fireworks, and offers Retry,
// Select and Next, with a rate button or three offer boxes at the bottom.

#include <memory>
#include <vector>

#include "engine/anim/Timer.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "physics/KSBox.h"
#include "physics/KSWorld.h"
#include "scene/SceneScreen.h"

class AdBoxClear;
class SceneBase;
class StageBase;

// Stars of a cleared attempt: one for the clear, one for staying within the
// shot quota, one for every coin taken (a stage without coins earns it).
unsigned clearStars(unsigned totalShot, unsigned maxShot, unsigned coinCount, unsigned maxCoinCount);
// The three offer indices shown from start index `first` among `count`
// offers, each wrapping to 0 (empty when there are no offers).
std::vector<unsigned> clearAdWindow(unsigned first, unsigned count);

class Clear : public SceneScreen {
public:
    static constexpr double star3Delay = 1.8;           // seconds
    static constexpr double starRandomPosHeight = 30;   // pixels
    static constexpr double starRandomMoveX = 10;
    static constexpr double starRandomMoveY = 10;
    static constexpr double SPARK_WIDTH = 64;           // pixels of a spark burst
    static constexpr unsigned SPARKS_PER_BURST = 10;

    Clear();
    ~Clear() override;

    // The scene object, set when the scene makes this screen.
    void attach(SceneBase& owner) override { sceneBase = &owner; }
    // Rates the attempt of the scene's stage, records progress, starts the show.
    void show() override;
    void destroy() override;
    // Ten sparks around (cx, cy), spread over `width` pixels.
    void makeClearStar(double cx, double cy, double width);

    SceneBase* sceneBase = nullptr;
    StageBase* stageBase = nullptr;  // the stage being rated (taken from the scene at show)
    unsigned starCount = 1;
    unsigned totalShot = 0, maxShot = 0, coinCount = 0, maxCoinCount = 0;
    bool isNewStage = false, isNewItem = false, isNewRecord = false;

    KSWorld world{0, 3};  // the sparks' world: 300 px/s^2 down
    std::vector<std::unique_ptr<KSBox>> box;
    std::vector<std::shared_ptr<eng::Image>> effect;
    std::shared_ptr<eng::Quad> backQuad, blackQuad;
    std::shared_ptr<eng::Sprite> fireWorksBase, baseSprite;
    std::shared_ptr<eng::Image> title;
    std::shared_ptr<eng::Image> starOn[3], starOff[3];
    std::shared_ptr<eng::Image> newRecord, newStage, newItem;
    std::shared_ptr<eng::Button> btnRetry, btnSelect, btnNext, rateBtn;
    std::shared_ptr<AdBoxClear> adBox1, adBox2, adBox3;
    std::unique_ptr<eng::Timer> fireWorksTimer;

    // True from show until a button's fade has ended.
    bool isUp() const { return loopId_ != 0; }

private:
    void setAd();
    void setRateMe();
    void showRate();
    void showAd();
    void showComplete();
    void showUI();
    void setFireWorks();
    void fireWorksEvent();
    void makeFireworks();
    void retryEvent();
    void selectEvent();
    void nextEvent();
    void hide(std::function<void()> then);
    void loop();
    void clearSparks();
    std::vector<std::shared_ptr<AdBoxClear>> adBoxes() const;

    ListenerId loopId_ = 0;
    int adListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
