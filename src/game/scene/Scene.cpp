/*
 * Switches the scene between the menus and a stage in play, and carries a stage from loading to
 * teardown. make clears what the last scene left behind, then hands over to makeDisplay for the
 * title and the stage select, or to loadStage, makeStage and, after a delay, loadCompleteHandler
 * for a stage. Loads end in callbacks from onLoaded, which drop themselves when another make has
 * come first. The reveal delays share one timer, so starting one cancels the one before it.
 * leaving_ and retrying_ guard the long fades, during which a second request would otherwise start
 * the same work again.
 */
#include "scene/Scene.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "chara/ZoomBtn.h"
#include "scene/StagePlay.h"
#include "util/KMouse.h"

namespace {
std::unique_ptr<SceneStage> defaultStage(unsigned stage, KSWorld& world) {
    return std::make_unique<StagePlay>(stage, world);
}

// An image of the UI set with its pivot at (px, py) times its size.
std::shared_ptr<eng::Image> aimImage(const std::string& texture, float px, float py) {
    // The pivot is given as a fraction of the image: (0.5, 0.5) turns it about its centre, (0.5,
    // 0) about the middle of its top edge.
    auto image = std::make_shared<eng::Image>(Asset::getTexture(texture));
    image->pivotX = image->width() * px;
    image->pivotY = image->height() * py;
    image->touchable = false;
    return image;
}
}  // namespace

// An empty `stages` falls back to defaultStage. The callback stored in Manager captures this
// object, so the destructor has to take it back.
Scene::Scene(ScreenFactory screens, StageFactory stages)
    : SceneBase(std::move(screens)), stageFactory_(stages ? std::move(stages) : defaultStage) {
    makePausePanel();
    Manager::destroyCallBack = [this] { destroy(); };
}

// The timer's function and both Manager callbacks hold a bare `this`; they are dropped here so
// that none can run on a destroyed scene.
Scene::~Scene() {
    stopTimer();
    Manager::destroyCallBack = nullptr;
    Manager::backKeyCallBack = nullptr;
}

void Scene::registerLoop() {
    // Id 0 means not registered. The test makes a second call harmless; without it the loop would
    // run twice per frame and the first id would be lost.
    if (!loopId_) loopId_ = addEventListener(eng::EventType::ENTER_FRAME, [this](eng::Event&) { loop(); });
}

void Scene::unregisterLoop() {
    if (loopId_) removeEventListener(eng::EventType::ENTER_FRAME, loopId_);
    loopId_ = 0;
}

void Scene::registerTouch() {
    if (!touchId_)
        touchId_ = addEventListener(eng::EventType::TOUCH,
                                    [this](eng::Event& e) { touchDevice(static_cast<eng::TouchEvent&>(e)); });
}

void Scene::unregisterTouch() {
    if (touchId_) removeEventListener(eng::EventType::TOUCH, touchId_);
    touchId_ = 0;
}

// Runs fn once after the delay. A delay still pending is cancelled first, and its function never
// runs.
void Scene::startTimer(double seconds, std::function<void()> fn) {
    stopTimer();
    timer = std::make_unique<eng::Timer>(seconds, 1);
    timer->setOnTimer(std::move(fn));
    timer->start();
}

void Scene::stopTimer() {
    if (timer) timer->stop();
    timer.reset();
}

std::function<void(double)> Scene::onLoaded(std::function<void()> fn) {
    // Shared through a pointer because std::function copies its target: every copy of the callback
    // must see that fn has run.
    auto done = std::make_shared<bool>(false);
    // The generation is captured by value when the load starts. If that was 3 and make has since
    // raised generation_ to 4, the completion is ignored. Reports such as 0.4 are passed over, the
    // first 1 runs fn, and a repeated 1 does nothing.
    return [this, done, fn = std::move(fn), generation = generation_](double ratio) {
        if (ratio < 1 || *done || generation != generation_) return;
        *done = true;
        fn();
    };
}

void Scene::make(const std::string& sceneName, unsigned stage, KSWorld* newWorld) {
    // From here on, load completions handed out for the previous scene no longer match and do
    // nothing.
    ++generation_;
    // A menu that asked for this scene is released by its request once this
    // make is done; one still on show otherwise goes now.
    if (SceneScreenPtr old = std::move(menu); old && !leaving_) {
        old->destroy();
        old->removeFromParent(true);
    }
    leaving_ = false;
    retrying_ = false;

    // With no tutorialStart set, the && gives false and the scene stays visible. Otherwise a
    // started tutorial hides the scene until it calls setTutrialFlag.
    isTutorial = tutorialStart && tutorialStart(stage, sceneName, [this] { setTutrialFlag(); });
    if (isTutorial) visible = false;
    if (newWorld) KMouse::init(*newWorld);
    touchable = false;
    Manager::clearAllJugger();
    // A pending reveal of the previous scene must not lift the new cover.
    stopTimer();
    unregisterTouch();
    // An empty name keeps the current scene name, so a caller can change just the stage number.
    if (!sceneName.empty()) scene = sceneName;
    resetFlags();

    // The old stage's contact callbacks must not run while it is torn down.
    KSContactListener::resetContactListener();
    // The stage lets go of its objects before the bodies are cleared. `world` still means the old
    // stage's world here, which is why newWorld is assigned further down.
    if (stageBase) {
        stageBase->destroy();
        if (world) stageBase->clearWorld(*world);
        if (fakeWorld) stageBase->clearWorld(*fakeWorld);
        stageBase.reset();
    }
    // A stage plays the same whatever stage was played before it.
    if (newWorld && !newWorld->isBusy()) newWorld->renew();
    if (fakeWorld && !fakeWorld->isBusy()) fakeWorld->renew();

    for (auto* l : {&frogLayer, &coinLayer, &backLayer, &tileLayer, &fadeLayer, &arrowLayer, &loadingLayer,
                    &changeLayer})
        (*l)->removeChildren(true);
    loading.reset();
    startText.reset();
    startImage.reset();

    // The fade layer was just emptied, so each make needs a fresh cover. It hides the building of
    // the scene until a timer fades it out.
    quad = fullQuad(0x000000);
    fadeLayer->addChild(quad);

    if (pauseSprite) pauseSprite->visible = false;
    unregisterLoop();

    world = newWorld;
    currentStage = stage;

    // On a stage the back quad takes the touches that hit nothing else, so a
    // finger on the empty sky or the border still pans, steers and aims.
    backQuad->touchable = scene != SceneManager::TITLE && scene != SceneManager::STAGE_SELECT;
    if (scene == SceneManager::TITLE || scene == SceneManager::STAGE_SELECT) {
        noPhysics = true;
        makeDisplay();
    } else {
        noPhysics = false;
        loadStage();
        registerTouch();
    }
}

void Scene::showLoading() {
    if (loading) {
        loading->destroy();
        loading->removeFromParent(true);
    }
    loading = makeScreen("Loading");
    loading->make();
    loadingLayer->addChild(loading);
}

void Scene::fadeLoadingOut(double seconds) {
    SceneScreenPtr shown = loading;
    if (!shown) return;
    auto t = Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(shown.get(), seconds);
    t->fadeTo(0);
    // `raw` is compared but never dereferenced: if showLoading has put up another animation during
    // the fade, the new one must stay.
    t->onComplete = [this, raw = shown.get()] {
        if (loading.get() != raw) return;
        loading->destroy();
        loading->removeFromParent(true);
        loading.reset();
    };
}

void Scene::makeDisplay() {
    touchable = true;
    setBackSelect();
    showLoading();
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
    Manager::disableJuggler(Manager::JUGGLER_UI);

    // Runs at once when loadAssets gives true, otherwise when the queue reports 1.
    auto ready = onLoaded([this] {
        fadeLoadingOut(Manager::FADE_TIME);
        const bool isTitle = scene == SceneManager::TITLE;
        SceneScreenPtr screen = makeScreen(isTitle ? SceneManager::TITLE : SceneManager::STAGE_SELECT);
        screen->scene = scene;
        screen->currentStage = currentStage;
        menu = screen;
        uiLayer->addChild(screen);
        // The callbacks below are stored in the screen itself; a strong pointer in them would form
        // a cycle and the screen would never be freed.
        std::weak_ptr<SceneScreen> weak = screen;
        screen->callBack[SceneManager::SCENE] = [this, weak, isTitle] { requestScene(weak, isTitle); };
        if (isTitle) {
            screen->callSettings = [this] { callSettings(); };
            // While the title is up, teardown has to release the title before the scene.
            // requestScene puts the plain callback back afterwards.
            Manager::destroyCallBack = [this, weak] {
                if (auto s = weak.lock()) s->destroy();
                destroy();
            };
            // The title is built once its background has loaded, the stage select once its fade-in
            // has ended.
            Asset::loadBackGround(0, onLoaded([this, weak] {
                if (auto s = weak.lock()) s->make();
                fadeIN();
            }));
        } else {
            screen->callBack[SceneManager::SKIN] = [this] { callSkin(); };
            fadeIN([weak] {
                if (auto s = weak.lock()) s->make();
            });
        }
        startTimer(Manager::FADE_TIME, [this] {
            stopTimer();
            // The tween's callback keeps its own reference, since a later make replaces `quad`.
            std::shared_ptr<eng::Quad> cover = quad;
            auto t = Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(cover.get(), 0.5, eng::Transition::EaseOut);
            t->fadeTo(0);
            t->onComplete = [cover] { cover->visible = false; };
        });
    });
    if (Asset::loadAssets(scene)) ready(1);
    else Asset::manager->loadQueue(ready);
}

void Scene::requestScene(const std::weak_ptr<SceneScreen>& weak, bool isTitle) {
    SceneScreenPtr screen = weak.lock();
    // A second press during the fade-out is ignored, as is a request from a screen already gone.
    if (!screen || leaving_) return;
    leaving_ = true;
    fadeOUT([this, weak, isTitle] {
        SceneScreenPtr s = weak.lock();
        if (!s) return;
        if (Asset::manager) Asset::manager->purge();
        Asset::currentScene = SceneManager::NONE;
        // The menu's own fields name the next scene and stage; the title passes stage 0. leaving_
        // is still set, so make leaves the old menu alone and it is released just below, after its
        // fields have been read.
        make(s->scene, isTitle ? 0 : s->currentStage, world);
        s->destroy();
        s->removeFromParent(true);
        if (isTitle) Manager::destroyCallBack = [this] { destroy(); };
    });
}

void Scene::loadStage() {
    Manager::backKeyCallBack = [this] { onBackKey(); };
    setBackNormal();
    KSContactListener::resetContactListener();
    showLoading();
    if (Asset::loadAssets(scene)) makeStage();
    else Asset::manager->loadQueue(onLoaded([this] { makeStage(); }));
}

void Scene::makeStage() {
    touchMoveVal = 0;
    fadeLoadingOut(2 * Manager::FADE_TIME);

    auto back = std::make_shared<eng::Quad>(1.0f, 1.0f, 0x000000);
    back->name = "backQuad";
    backLayer->addChild(back);
    backImage = std::make_shared<eng::Sprite>();
    backImage->name = "backImage";
    backLayer->addChild(backImage);

    Manager::currentFrog = 0;
    if (!world) return;
    stageBase = stageFactory_(currentStage, *world);
    stageBase->callBack = [this] { callBack(); };
    stageBase->callSettings = [this] { callSettings(); };
    stageBase->scene = scene;
    stageBase->make(*frogLayer, *coinLayer, *backLayer, *changeLayer, *tileLayer, *world, fakeWorld);
    takeIconEnds();
    ZoomBtn::callback = [this](bool out) { return zoomFunc(out); };

    // Must come before the camera setup: it empties startCameraTarget, which is filled a few lines
    // down, and sets the zoom back to 1.
    resetValue();

    startCameraCount = 0;
    startCameraTimeCount = 0;
    setCameraPos(stageBase->cameraX, stageBase->cameraY);
    startCameraTarget = stageBase->setStartCameraPosition();
    coinLayer->x = mainLayer->x;
    coinLayer->y = mainLayer->y;
    isStart = true;

    aShape = std::make_shared<eng::Shape>();
    arrowLayer->addChild(aShape);
    if (arrowPointer) arrowPointer->removeFromParent(true);
    arrowPointer = aimImage("Orbit", 0.5f, 0.5f);
    arrowLayer->addChild(arrowPointer);
    circle = aimImage("Circle", 0.5f, 0);
    circle->visible = false;
    circle->x = 240;
    circle->y = 240;
    arrowLayer->addChild(circle);
    // This image sits outside the layers that make empties, so the one from the previous stage is
    // removed by hand.
    if (shotPoint) shotPoint->removeFromParent(true);
    shotPoint = aimImage("ShotPoint", 0.5f, 0.5f);
    shotPoint->visible = false;
    addOnTop(shotPoint);

    Manager::enableJuggler(Manager::JUGGLER_EFFECT);
    setStartText();
    // The same length as the fade of the loading animation, so the cover begins to lift when that
    // has gone.
    startTimer(2 * Manager::FADE_TIME, [this] { loadCompleteHandler(); });
}

void Scene::loadCompleteHandler() {
    stopTimer();
    if (!noPhysics && world) {
        // Contacts and the frame loop start here, not in makeStage, so the stage does not run
        // during the delay under the cover.
        world->setContactListener(std::make_unique<KSContactListener>());
        registerLoop();
    }
    std::shared_ptr<eng::Quad> cover = quad;
    if (cover) {
        auto t = Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(cover.get(), 0.5, eng::Transition::EaseIn);
        t->fadeTo(0);
        t->onComplete = [cover] { cover->visible = false; };
    }
    Manager::minGC();
}

void Scene::reTryStage() {
    // A retry is refused on a menu, during a scene change and while one runs.
    if (!stageBase || !world || leaving_ || retrying_) return;
    retrying_ = true;
    touchMoveVal = 0;
    touchable = false;
    // The loop stays off until the fade-in has ended, so no frame runs on a stage that is half
    // rebuilt.
    unregisterLoop();
    resetFlags();
    resetValue();
    KSContactListener::resetContactListener();
    stageBase->reMake(*frogLayer, *coinLayer, *backLayer, *changeLayer);
    world->setContactListener(std::make_unique<KSContactListener>());
    if (pausePanel) {
        // A slide still running would move the panel again after it has been put back off the left
        // edge.
        Manager::removeTween(pausePanel.get(), Manager::JUGGLER_UI);
        pausePanel->x = -pausePanel->width();
        pauseQuad->visible = false;
    }
    // A retry puts the camera straight on the first frog; the tour targets were emptied by
    // resetValue.
    const eng::Point frog = stageBase->frogPosition(0);
    setCameraPos(frog.x, frog.y);
    coinLayer->x = mainLayer->x;
    coinLayer->y = mainLayer->y;
    fadeIN(
        [this] {
            // Further retries are accepted from here, once the fade has ended.
            retrying_ = false;
            Manager::minGC();
            isPause = true;
            registerLoop();
            startCameraCount = 0;
            startCameraTimeCount = 0;
            isStart = false;
            movePos = 0;
            Manager::currentFrog = 0;
            startGame();
        },
        true);
    Manager::enableJuggler(Manager::JUGGLER_UI);
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
}

// Shared by a fresh stage and a retry, so state that must not carry over from one attempt to the
// next belongs here.
void Scene::resetValue() {
    EffectManager::clear();
    SoundManager::resetCoinCount();
    Manager::currentFrog = 0;
    startCameraCount = 0;
    startCameraTimeCount = 0;
    startCameraTarget.clear();
    isZoom = false;
    Manager::setEnableTouch(true);
    zoomOUT = false;
    zoomScale = 1;
    zoomTarget = 1;
    // The layer's scale is set along with zoomScale and zoomTarget; were they to differ, the view
    // would not match the zoom state.
    baseLayer->setScale(1);
    isClear = false;
    touchDownFlag = false;
    isMoveTouchDown = false;
    isTouching = false;
    isFlick = false;
    pastTouch.clear();
    movePos = 0;
    clearTaken.clear();
}

void Scene::destroy() {
    stopTimer();
    if (stageBase) stageBase->destroy();
    // Loop and touch handlers go before stageBase is reset, so neither can reach a stage that no
    // longer exists.
    unregisterLoop();
    unregisterTouch();
    if (stageBase && world) stageBase->clearWorld(*world);
    stageBase.reset();
    removeChildren(true);
    if (clear) clear->destroy();
}

void Scene::setTutrialFlag() {
    isTutorial = false;
    visible = true;
}
