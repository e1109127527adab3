/*
 * Builds the layer tree of the scene and runs what lies over play: the pause panel, the black
 * fades, the settings panel and the skin screen. A press usually starts a tween, and the tween's
 * completion does the real work, often ending in the virtual make() that switches the scene. Two
 * clocks share the work: pausing detaches the main juggler and attaches the UI one, so whatever
 * must move during a pause has to be tweened on the UI clock. The isPause flag and the attached
 * clocks therefore have to change together.
 */
#include "scene/SceneBase.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Event.h"
#include "scene/SceneScreens.h"

namespace {
constexpr float W = static_cast<float>(Manager::WIDTH);
constexpr float H = static_cast<float>(Manager::HEIGHT);

std::shared_ptr<eng::Sprite> layer(bool touchable = true) {
    auto s = std::make_shared<eng::Sprite>();
    s->touchable = touchable;
    return s;
}
}  // namespace

// The order of the addChild calls is the drawing order. A fade covers the stage, the UI and the
// clear screen, while the loading layer stays above the fade.
SceneBase::SceneBase(ScreenFactory factory) : factory_(std::move(factory)) {
    // makeScreen calls factory_ without a test, and calling an empty std::function throws, so the
    // default is filled in first.
    if (!factory_) factory_ = makeSceneScreen;

    backQuad = fullQuad(0x000000);
    backQuad->touchable = false;
    addChild(backQuad);

    baseLayer = layer();
    // Pivot and position are the same point, (240, 600) on a 480 x 800 screen, so the layer is not
    // shifted at scale 1 and any scaling keeps that point still. Scene::unzoom and placeDragMarker
    // have the same two numbers written in and must follow a change here.
    baseLayer->pivotX = W / 2;
    baseLayer->pivotY = H * 3 / 4;
    baseLayer->x = W / 2;
    baseLayer->y = H * 3 / 4;
    addChild(baseLayer);

    mainLayer = layer();
    tileLayer = layer(false);
    backLayer = layer();
    frogLayer = layer();
    mainLayer->addChild(tileLayer);
    mainLayer->addChild(backLayer);
    mainLayer->addChild(frogLayer);
    baseLayer->addChild(mainLayer);
    EffectManager::setMainLayer(mainLayer);

    arrowLayer = layer(false);
    coinLayer = layer(false);
    baseLayer->addChild(arrowLayer);
    baseLayer->addChild(coinLayer);

    changeLayer = layer();
    uiLayer = layer();
    addChild(changeLayer);
    addChild(uiLayer);

    clear = makeScreen("Clear");
    // The clear screen is attached while fadeLayer and loadingLayer are still null, so attach()
    // may keep the reference but must not use those layers yet.
    clear->attach(*this);
    clear->visible = false;
    addChild(clear);

    fadeLayer = layer(false);
    loadingLayer = layer(false);
    addChild(fadeLayer);
    addChild(loadingLayer);
}

SceneBase::~SceneBase() = default;

SceneScreenPtr SceneBase::makeScreen(const std::string& screenName) const {
    SceneScreenPtr s = factory_(screenName);
    // A replaced factory may return null for names it does not handle; the built-in maker then
    // supplies them.
    return s ? s : makeSceneScreen(screenName);
}

std::shared_ptr<eng::Quad> SceneBase::fullQuad(unsigned color, float alpha) {
    auto q = std::make_shared<eng::Quad>(W, H, color);
    q->alpha = alpha;
    return q;
}

std::shared_ptr<eng::Button> SceneBase::makeButton(const std::string& texture, float x, float y, bool pressed) {
    auto b = std::make_shared<eng::Button>(Asset::getTexture(texture), "",
                                           pressed ? Asset::getTexture(texture + "_on") : nullptr);
    b->x = x;
    b->y = y;
    return b;
}

// Leaves the scene paused and in its start phase. Touches on the stage and the pause button are
// ignored until isPause and isStart are cleared again.
void SceneBase::resetFlags() {
    isClear = false;
    isPause = true;
    isStart = true;
    if (pauseSprite) pauseSprite->visible = false;
    arrowLayer->visible = false;
    Manager::reset();
}

void SceneBase::setBackSelect() { backQuad->setColor(0x000000); }
void SceneBase::setBackNormal() { backQuad->setColor(BACK_NORMAL); }

// Builds the pause controls once; later calls change nothing. Until then pausePanel is null, which
// the other pause methods test for. The panel is added after the pause button and covers it when
// open, but retryBtn comes last and stays above the panel.
void SceneBase::makePausePanel() {
    if (pauseSprite) return;
    pauseSprite = layer();
    uiLayer->addChild(pauseSprite);

    pauseQuad = fullQuad(0x000000, 0.4f);
    pauseQuad->visible = false;
    pauseSprite->addChild(pauseQuad);

    pauseBtn = makeButton("btn_Pause", 20, 20, false);
    pauseBtn->alpha = 0.5f;
    pauseBtn->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { pauseFunc(); });
    pauseSprite->addChild(pauseBtn);

    pausePanel = layer();
    pausePanel->addChild(fullQuad(PAUSE_PANEL_COLOR, 0.8f));
    struct PanelButton {
        const char* texture;
        float x, y;
        std::function<void()> action;
    };
    const PanelButton entries[] = {
        {"btn_pause_Home", 115, 160,
         [this] {
             SoundManager::play("select");
             returnHome();
         }},
        {"btn_pause_Settings", 245, 160, [this] { callSettings(); }},
        {"btn_pause_Select", 115, 320,
         [this] {
             // returnHome uses the same flag, so Home pressed during the fade of Select is ignored
             // too, and the other way round.
             if (leaving_) return;
             leaving_ = true;
             SoundManager::play("select");
             fadeOUT(
                 [this] {
                     scene = SceneManager::STAGE_SELECT;
                     // callBack() copies the stage's scene name over the scene's own, so the name
                     // must be set in the stage as well, or the old one would win.
                     if (stageBase) stageBase->scene = scene;
                     callBack();
                 },
                 true);
         }},
        {"btn_pause_Retry", 115, 480, [this] { reTryStage(); }},
        {"btn_Back_L", 10, 10, [this] { pauseClose(); }},
    };
    for (const PanelButton& e : entries) {
        auto b = makeButton(e.texture, e.x, e.y, true);
        b->name = e.texture;
        // The action is copied into the listener because the entries array ends with this method.
        b->addEventListener(eng::EventType::TRIGGERED, [fn = e.action](eng::Event&) { fn(); });
        pausePanel->addChild(b);
    }
    pausePanel->x = -pausePanel->width();
    pausePanel->y = 0;
    pauseSprite->addChild(pausePanel);

    retryBtn = makeButton("btn_Retry", 0, 20, false);
    // Keeps a margin of 20 at the right edge: a button 60 wide is placed at 480 - 60 - 20 = 400.
    retryBtn->x = W - retryBtn->buttonWidth() - 20;
    retryBtn->alpha = 0.5f;
    retryBtn->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onRetryBtn(); });
    pauseSprite->addChild(retryBtn);
}

// Covers only the small retry button. The Retry entry of the panel calls reTryStage() directly.
void SceneBase::onRetryBtn() {
    if (isClear) return;
    reTryStage();
}

void SceneBase::pauseFunc() {
    if (isPause || isClear || !pausePanel) return;
    // Must come before the clocks are swapped: ending an aim attaches the main juggler again, and
    // done later it would let the game run on behind the panel.
    endTouchForPause();
    SoundManager::play("select");
    isPause = true;
    pauseQuad->visible = true;
    Manager::disableJuggler(Manager::JUGGLER_MAIN);
    Manager::enableJuggler(Manager::JUGGLER_UI);
    Manager::removeTween(pausePanel.get(), Manager::JUGGLER_UI);
    Manager::getJuggler(Manager::JUGGLER_UI)->tween(pausePanel.get(), 0.5, eng::Transition::EaseIn)->moveTo(0, 0);
    Manager::maxGC();
}

// isPause stays true during the half-second slide, so neither the stage nor the pause button
// reacts yet. The clocks are swapped back only in the completion, since detaching the UI juggler
// earlier would freeze the slide half way.
void SceneBase::pauseClose() {
    if (!pausePanel) return;
    SoundManager::play("stone_ng");
    Manager::removeTween(pausePanel.get(), Manager::JUGGLER_UI);
    auto t = Manager::getJuggler(Manager::JUGGLER_UI)->tween(pausePanel.get(), 0.5, eng::Transition::EaseOut);
    t->moveTo(-pausePanel->width(), 0);
    t->onComplete = [this] {
        Manager::minGC();
        isPause = false;
        pauseQuad->visible = false;
        Manager::disableJuggler(Manager::JUGGLER_UI);
        Manager::enableJuggler(Manager::JUGGLER_MAIN);
    };
}

// Hides and parks the panel at once, without a slide, and sets the clocks for play even if no
// panel was ever built. isPause is left as it is.
void SceneBase::resetPause() {
    if (pauseSprite) {
        pauseSprite->visible = false;
        pauseQuad->visible = false;
        Manager::removeTween(pausePanel.get(), Manager::JUGGLER_UI);
        pausePanel->x = -pausePanel->width();
        pausePanel->y = 0;
    }
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
    Manager::disableJuggler(Manager::JUGGLER_UI);
}

void SceneBase::returnHome() {
    if (leaving_) return;
    leaving_ = true;
    fadeOUT(
        [this] {
            scene = SceneManager::TITLE;
            if (pauseSprite) {
                pauseSprite->visible = false;
                pauseQuad->visible = false;
                pausePanel->x = -pausePanel->width();
            }
            isPause = false;
            make(scene, currentStage, world);
        },
        true);
}

namespace {
// callFunc runs while the quad still has its final alpha, so after a fade to black the scene is
// changed unseen. The chosen clock must be attached, or the fade stands still and callFunc never
// runs.
void fade(eng::Sprite& fadeLayer, float from, float to, eng::Transition curve, std::function<void()> callFunc,
          bool forUI) {
    auto quad = std::make_shared<eng::Quad>(W, H, 0x000000);
    quad->alpha = from;
    fadeLayer.addChild(quad);
    auto t = Manager::getJuggler(forUI ? Manager::JUGGLER_UI : Manager::JUGGLER_MAIN)
                 ->tween(quad.get(), Manager::FADE_TIME, curve);
    t->fadeTo(to);
    // The quad is kept by the completion, so a scene change inside callFunc
    // that empties the fade layer leaves it whole; removing it again is a no-op.
    t->onComplete = [quad, callFunc = std::move(callFunc)] {
        if (callFunc) callFunc();
        quad->removeFromParent(true);
    };
}
}  // namespace

void SceneBase::fadeOUT(std::function<void()> callFunc, bool forUI) {
    fade(*fadeLayer, 0, 1, eng::Transition::EaseOut, std::move(callFunc), forUI);
}

void SceneBase::fadeIN(std::function<void()> callFunc, bool forUI) {
    fade(*fadeLayer, 1, 0, eng::Transition::EaseIn, std::move(callFunc), forUI);
}

void SceneBase::callBack() {
    // A stage in play decides the next scene; without one the scene's own name is used.
    if (stageBase) scene = stageBase->scene;
    resetPause();
    make(scene, currentStage, world);
}

void SceneBase::addOnTop(const eng::DisplayObjectPtr& child) {
    addChild(child);
    // With ten children after the add, the dialog moves from index 8 to 9 and the new child drops
    // to 8.
    if (eng::DisplayObject* top = topmost(); top && top->parent() == this) setChildIndex(top, numChildren() - 1);
}

void SceneBase::callSettings() {
    SoundManager::play("select");
    if (!settingStage) {
        settingStage = makeScreen("Settings");
        settingStage->make();
        settingStage->closeSettings = [this] { closeSettings(); };
        addOnTop(settingStage);
    }
    // In a paused stage the main clock is detached, so the panel needs the UI clock. Screens
    // without physics use the main clock even though isPause may be true there. The choice is
    // stored so that closeSettings() uses the same clock.
    settingsClock_ = (!noPhysics && isPause) ? Manager::JUGGLER_UI : Manager::JUGGLER_MAIN;
    settingStage->x = 0;
    settingStage->y = -H;
    settingStage->visible = true;
    Manager::removeTween(settingStage.get(), settingsClock_);
    Manager::getJuggler(settingsClock_)->tween(settingStage.get(), 0.5, eng::Transition::EaseIn)->moveTo(0, 0);
}

void SceneBase::closeSettings() {
    if (!settingStage) return;
    SoundManager::play("stone_ng");
    Manager::removeTween(settingStage.get(), settingsClock_);
    auto t = Manager::getJuggler(settingsClock_)->tween(settingStage.get(), 0.5, eng::Transition::EaseOut);
    t->moveTo(0, -H);
    // The panel is only hidden, not destroyed, and the next callSettings() reuses it.
    t->onComplete = [panel = settingStage.get()] { panel->visible = false; };
}

void SceneBase::callSkin() {
    SceneScreenPtr skin = makeScreen("Skin");
    skin->load();
    skin->make();
    skin->x = 0;
    skin->y = -H;
    addOnTop(skin);
    skinStage = skin;
    // The listener is stored in the skin screen itself, so a shared pointer here would form a
    // cycle and keep the screen alive for good.
    std::weak_ptr<SceneScreen> weak = skin;
    skin->backListener = [this, weak] {
        SceneScreenPtr s = weak.lock();
        if (!s) return;
        uiLayer->visible = true;
        // Also drops the opening slide if Close comes early, so that its completion cannot hide
        // uiLayer again.
        Manager::removeTween(s.get(), Manager::JUGGLER_MAIN);
        auto out = Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(s.get(), 0.5, eng::Transition::EaseOut);
        out->moveTo(0, -H);
        out->onComplete = [this, weak] {
            SceneScreenPtr gone = weak.lock();
            if (!gone) return;
            gone->destroy();
            gone->removeFromParent(true);
            // A newer skin screen may have been opened during the slide; its reference must stay.
            if (skinStage == gone) skinStage.reset();
        };
    };
    auto in = Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(skin.get(), 0.5, eng::Transition::EaseIn);
    in->moveTo(0, 0);
    // The UI is hidden only once the skin screen has arrived over it.
    in->onComplete = [this] { uiLayer->visible = false; };
}

void SceneBase::cancelAim() {
    // Without this test a call during a pause would attach the main clock and set the stage
    // moving.
    if (!Manager::onTouchControl) return;
    Manager::onTouchControl = false;
    arrowLayer->visible = false;
    if (circle) circle->visible = false;
    if (shotPoint) shotPoint->visible = false;
    Manager::disableJuggler(Manager::JUGGLER_ARROW);
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
}

void SceneBase::makeClearScene() {
    cancelAim();
    Manager::getJuggler(Manager::JUGGLER_MAIN)->delayCall([this] { clear->show(); }, CLEAR_DELAY, this);
}
