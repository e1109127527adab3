#pragma once
// The stage-select screen: the 44 stage leaves on four pages of 12, turned by
// two arrows or by dragging, with Home, Skin and a place for one ad box. It
// never changes the scene itself: it sets `scene` and `currentStage` and calls
// the "Scene" entry of its callback table, which the scene fills.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Transitions.h"
#include "engine/core/Geometry.h"
#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "scene/SceneScreen.h"
#include "engine/display/TouchEvent.h"
#include "scene/StageButton.h"

class StageSelect : public SceneScreen {
public:
    static constexpr unsigned PAGE_STAGE = 12;
    static constexpr unsigned MOVE_DEAD_ZONE = 4;  // move events ignored after a touch-down
    static constexpr float HEADER_HEIGHT = 100;

    StageSelect();
    ~StageSelect() override;

    // Fields the scene fills: callBack["Scene"] (the scene-change request) and
    // callBack["Skin"] (opens the skin screen). The screen sets `scene` ("Title"
    // for Home and the back key, "Stage" for a leaf) and `currentStage` (from 1).

    // Builds the screen (once, after the scene's fade-in).
    void make() override;
    // The leaves' callback: opens stage `n` unless a drag or slide is running.
    void selectStageCallback(bool cleared, const std::string& level, unsigned n);
    // Home button and back key: back to the title.
    void backToHome();
    void onTouch(eng::TouchEvent& event);
    void pushNext();
    void pushPrev();
    // Shows an offer of the offer wall at the bottom, when there is one with
    // a title (an AdBoxSelect for an offer drawn at random).
    void makeAdBox();
    // Puts `box` on top of the screen (replacing any other); the box places itself.
    void setAdBox(const eng::DisplayObjectPtr& box);
    // Drops the listeners, the key actions and the screen's content; safe to call twice.
    void destroy() override;

    // State, readable by the scene and by tests.
    const std::shared_ptr<eng::Sprite>& layer() const { return layer_; }
    unsigned currentPage() const { return currentPage_; }
    bool isScroll() const { return isScroll_; }
    bool isBtnScroll() const { return isBtnScroll_; }
    bool isLeaving() const { return leaving_; }
    const std::shared_ptr<eng::Button>& home() const { return home_; }
    const std::shared_ptr<eng::Button>& skin() const { return skin_; }
    const std::shared_ptr<eng::Button>& next() const { return next_; }
    const std::shared_ptr<eng::Button>& prev() const { return prev_; }
    const std::vector<std::unique_ptr<StageButton>>& button() const { return button_; }
    const eng::DisplayObjectPtr& adBox() const { return adBox_; }

private:
    // Starts the slide of the leaf layer to the current page.
    void slideToPage(double seconds, eng::Transition transition, bool arrowSlide);
    void showArrows();
    // Sets the leaving flag; false when the screen was already leaving.
    bool leave();
    void requestScene();
    // The box at once when the offers are there; else asks for them and
    // makes the box when they arrive.
    void requestAdBox();

    std::shared_ptr<eng::Sprite> layer_;
    std::shared_ptr<eng::Button> home_, skin_, next_, prev_;
    std::shared_ptr<eng::Quad> backdrop_;
    std::vector<std::unique_ptr<StageButton>> button_;
    eng::DisplayObjectPtr adBox_;
    int adListener_ = 0;  // this screen's listener of the offer wall (0: none)
    unsigned currentPage_ = 0;
    bool isScroll_ = false;
    bool isBtnScroll_ = false;
    bool arrowBtn_ = false;
    unsigned moveCount_ = 0;
    eng::Point downPos_, prePos_;
    bool made_ = false;
    bool leaving_ = false;
    bool destroyed_ = false;
};
