#pragma once
// The skin screen: an overlay over the stage select on which the player
// chooses, for each frog slot that is open, a skin (31) and an effect (19),
// each unlocked by the star total. Two tabs, each a grid of 3 x 4 tiles a
// page turned by arrows or by dragging, with a preview at the top: the skin
// preview with its name, or the effect preview, the slot's frog in its stone
// face on which the chosen effect plays. The frog-slot buttons at the bottom
// choose the slot being edited. Choices go straight into Manager::skin and
// Manager::effect; Close writes the settings file.
//
// Timeline of an opening (seconds on the global clock): the bounce animation
// shows for 1 s and fades over 0.5 s; then the arrows and the skins grid are
// made and the grid with its preview fades in over 1 s. The effects grid is
// built hidden at once. A tab change fades the old grid out over 0.5 s and
// the new one in over 0.5 s. A drag's snap slides on the main clock.
//
// Code: Skin.cpp (building, loading, closing), SkinTabs.cpp (grids, previews,
// choices, tabs and slots), SkinPages.cpp (arrows and dragging).

#include <memory>
#include <string>
#include <vector>

#include "chara/ChangeFrog.h"
#include "chara/SkinEffect.h"
#include "chara/SkinFrog.h"
#include "engine/anim/Tween.h"
#include "engine/core/Geometry.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"
#include "scene/Loading.h"
#include "scene/SceneScreen.h"

class Skin : public SceneScreen {
public:
    static constexpr unsigned MOVE_DEAD_ZONE = 4;     // move events ignored after a touch-down
    static constexpr double LOADING_SHOW = 1;         // seconds the bounce shows at full opacity
    static constexpr float EFFECT_TILE_SCALE = 0.5f;
    static constexpr float SLOT_X = 48, SLOT_Y = 768;
    static constexpr float SKIN_PREVIEW_X = 240, SKIN_PREVIEW_Y = 96;
    static constexpr float NAME_Y = 144;              // centre of the preview names

    // The star total, the name lists and the frame handler are taken here.
    Skin();
    ~Skin() override;

    // Builds the screen; called once, right after construction.
    void load() override;
    // Releases the screen (after the slide-out); safe to call twice.
    void destroy() override;

    // Installed as ChangeFrog::callback: a slot button has made its slot
    // current. The slot buttons, the grid and the previews follow the slot.
    void changeFrogCallback();
    // The skin tiles' callback: the current slot takes the skin.
    void onTouched(const std::string& skinKey);
    // The effect tiles' callback: the current slot takes the effect.
    void onTouchedEffect(const std::string& effectKey, const std::string& displayName);
    // Close and the back key: saves the settings file and calls backListener,
    // once for the life of the screen.
    void close();

    // Fields, in the order of their use. Everything below is owned by the screen.
    unsigned starCount = 0;
    std::vector<std::string> nameArray, enameArray;
    std::shared_ptr<eng::Quad> quad;
    std::shared_ptr<eng::Sprite> skinLayer, effectLayer, sampleFrogLayer, sampleEffectLayer;
    std::vector<std::shared_ptr<eng::Sprite>> skinPage;  // one container a page, at skinLayer's origin
    std::vector<SkinFrogPtr> frog;
    std::vector<SkinEffectPtr> effect;
    SkinFrogPtr currentFrog;   // the skin preview
    std::shared_ptr<eng::TextField> currentText;
    SkinFrogPtr effectFrog;    // the effect preview
    std::shared_ptr<eng::TextField> currentEffectText;
    std::vector<ChangeFrogPtr> changeFrog;
    std::shared_ptr<eng::Button> back, changeEffect, changeSkin, next, prev;
    std::shared_ptr<Loading> loading;
    std::shared_ptr<eng::Image> coinImage;
    std::shared_ptr<eng::TextField> coinText;
    unsigned currentPage = 0;
    bool isMoving = false;   // an arrow slide runs
    bool isScroll = false;   // a drag is under way, until its snap has ended
    unsigned moveCount = 0;
    eng::Point downPos, prePos;
    bool isFirstEffect = false;

    // The open tab: the skins grid while it is visible, else the effects grid.
    bool skinsOpen() const { return skinLayer && skinLayer->visible; }
    bool effectsOpen() const { return !skinsOpen() && effectLayer && effectLayer->visible; }
    bool isDestroyed() const { return destroyed_; }

private:
    // Building (Skin.cpp).
    void loadSkinComplete();
    void loadEffectComplete();
    void enableEffectTab();
    void loop();
    std::shared_ptr<eng::Button> makeButton(const std::string& up);
    std::shared_ptr<eng::TextField> makeText(float width, float height, float size, float centreX, float centreY);

    // Grids, previews, choices, tabs and slots (SkinTabs.cpp).
    void setFrogs();
    void setEffect();
    void remakeFrog();
    void showEffect(const std::string& displayName);
    void setSkinCurrentPage();
    void setEffectCurrentPage();
    // The slot's skin tile selected without its croak, the others normal,
    // its page shown; every slot button with its skin's face.
    void selectSkinQuietly();
    // The slot buttons, the burst and the effect name follow the current slot.
    void followSlot();
    void changeToEffect();
    void changeToSkin();
    void onEffectTab();
    void onSkinTab();
    // The chosen tab's grid on `page`, with currentPage and the arrows; during
    // the first half of a tab change only the grid, the rest when it comes in.
    void showChosenPage(eng::Sprite& grid, unsigned page, unsigned last);
    // The second half of a tab change begins: `incoming` takes the pages over
    // from the grid that has faded out.
    void comeIn(eng::Sprite& incoming, unsigned last);
    // Fades in from opacity 0 (made visible first) over 0.5 s, linear, on the global clock.
    eng::TweenPtr alphaTween(eng::DisplayObject& target);
    void fadeOut(eng::DisplayObject& target, std::function<void()> then);
    // Drops the cross-fades under way (a tab pressed again during a change).
    void stopFades();
    std::string effectDisplayName(const std::string& effectKey) const;
    // The star icon and the limit under a tile, into `under` (a container below the tiles).
    void addLimit(eng::Sprite& under, float tileX, float tileY, unsigned limit);

    // Pages (SkinPages.cpp).
    void setArrowBtn();
    void setArrowBtnVisiblity(unsigned last);
    void nextPageListener();
    void prevPageListener();
    // Slides the open grid to currentPage (0.5 s, ease-in-out, global clock).
    void slideArrow();
    // Drop the arrow slide or the drag's snap under way, where the grid is;
    // `andItsHold`: also the pending end of a hold that an arrow cut short.
    void stopArrowSlide();
    void stopSnap(bool andItsHold = true);
    void onTouch(eng::TouchEvent& event);
    // The open grid and its last page (nullptr when neither is visible).
    eng::Sprite* openGrid() const;
    unsigned openLastPage() const;
    // An arrow press during a drag's snap: the snap's motion gives way to the
    // arrow, and its hold on the tab buttons (isScroll) ends on its own time.
    void holdSnapTime();
    // Stops the slides of both grids (arrow and snap), puts the open grid
    // where its slide was going and ends the drag's hold on the tabs.
    void stopSlides();

    std::weak_ptr<Skin> self() { return std::static_pointer_cast<Skin>(shared_from_this()); }

    std::vector<std::shared_ptr<eng::Sprite>> bursts_;
    std::function<void()> previousBackKey_;
    bool built_ = false;
    bool closed_ = false;
    bool destroyed_ = false;
    bool skinGridMade_ = false;
    bool effectGridMade_ = false;
    bool touchDown_ = false; // the backdrop took the present touch's down
    eng::TweenPtr slide_;    // the arrow slide on the global clock, while it runs
    eng::TweenPtr snap_;     // the drag's snap on the main clock, while it runs
    bool effectsTab_ = false;  // the tab last chosen is the effects tab
    // A tab change's first half: the old grid still fades out and is the open one.
    bool comingIn_ = false;
    unsigned incomingPage_ = 0;  // the page the chosen grid comes in on
};
