/*
 * Runs one stage by itself: the constructor loads assets, makes the physics world and the layers,
 * opens the stage and hooks step to the frame event. World and layers last as long as the view,
 * while the stage object is replaced by leave followed by open. The stage is built on that world
 * and those layers, so leave has to run while both still exist.
 */
#include "app/StageView.h"

#include <algorithm>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SceneManager.h"
#include "chara/ClearPoint.h"
#include "chara/Coin.h"
#include "engine/assets/AssetSet.h"
#include "engine/display/Quad.h"
#include "gimmick/GManager.h"
#include "physics/KSWorld.h"
#include "scene/StageBase.h"
#include "util/CallBack.h"
#include "util/KMouse.h"

void StageView::loadAssets() {
    // Skips the work only when each of these is already in place; the coin and clear-point Init
    // calls are then skipped too.
    if (Asset::uiManager && Asset::getTexture("ShotCount") && Asset::hasLoadSkin() && Asset::hasLoadEffect() &&
        Asset::currentScene == SceneManager::SCENE_STAGE)
        return;
    Asset::loadLoading(nullptr);
    Asset::loadGlobalAssets(nullptr);
    Asset::loadEffect(nullptr);
    Asset::loadSkinAssets(nullptr);
    if (!Asset::loadAssets(SceneManager::SCENE_STAGE)) Asset::manager->loadQueue(nullptr);
    // Pending loads are finished here, so the Init calls below run after them and the caller can
    // build a stage at once.
    eng::AssetSet::finishAll();
    Coin::Init();
    ClearPoint::Init();
}

StageView::StageView(unsigned stage) : number_(stage) {
    loadAssets();
    world_ = std::make_unique<KSWorld>(0, Manager::GRAVITY, Manager::stepTime, Manager::iteration, Manager::posIteration);
    GManager::init(*world_);
    KMouse::init(*world_);

    worldLayer = std::make_shared<eng::Sprite>();
    tileLayer = std::make_shared<eng::Sprite>();
    backLayer = std::make_shared<eng::Sprite>();
    frogLayer = std::make_shared<eng::Sprite>();
    coinLayer = std::make_shared<eng::Sprite>();
    changeLayer = std::make_shared<eng::Sprite>();
    auto quad = std::make_shared<eng::Quad>(static_cast<float>(Manager::WIDTH), static_cast<float>(Manager::HEIGHT));
    quad->name = "backQuad";
    quad->touchable = false;
    backLayer->addChild(quad);
    auto image = std::make_shared<eng::Sprite>();
    image->name = "backImage";
    backLayer->addChild(image);
    for (const auto& l : {tileLayer, backLayer, frogLayer, coinLayer}) worldLayer->addChild(l);
    addChild(worldLayer);
    // A child of the view itself, not of worldLayer, so the scale and offset set in open do not
    // apply to it.
    addChild(changeLayer);

    // The stage must exist before the listener is added, because step uses stage_ without a null
    // check.
    open();
    addEventListener(eng::EventType::ENTER_FRAME, [this](eng::Event&) { step(); });
}

void StageView::open() {
    stage_ = std::make_unique<StageBase>(number_, *world_);
    stage_->make(*frogLayer, *coinLayer, *backLayer, *changeLayer, *tileLayer, world_.get(), nullptr);

    // Fit the stage rectangle into the screen, centred.
    const float w = static_cast<float>(stage_->stageWidth), h = static_cast<float>(stage_->stageHeight);
    // The cap of 1 keeps a small stage from being enlarged. A 960 x 800 stage on the 480 x 800
    // screen gets min(1, 0.5, 1) = 0.5, so x is 0 and y is (800 - 400) / 2 = 200.
    const float s = std::min({1.0f, static_cast<float>(Manager::WIDTH) / w, static_cast<float>(Manager::HEIGHT) / h});
    worldLayer->setScale(s);
    worldLayer->x = (static_cast<float>(Manager::WIDTH) - w * s) / 2;
    worldLayer->y = (static_cast<float>(Manager::HEIGHT) - h * s) / 2;
}

// Does nothing when no stage is open. The stage is destroyed and the world cleared before the
// object is released.
void StageView::leave() {
    if (!stage_) return;
    stage_->destroy();
    StageBase::clearWorld(*world_);
    stage_.reset();
    CallBack::clear();
    // What the scene empties when it leaves a stage.
    frogLayer->removeChildren(true);
    coinLayer->removeChildren(true);
    changeLayer->removeChildren(true);
    // Only the image sprite is emptied: it and the quad are made once in the constructor, and open
    // does not make them again.
    if (auto* image = dynamic_cast<eng::Sprite*>(backLayer->getChildByName("backImage"))) image->removeChildren(true);
}

void StageView::rebuild() {
    leave();
    open();
}

// Keeps the same StageBase object, so a pointer from stage() stays valid; after rebuild it does
// not.
void StageView::retry() { stage_->reMake(*frogLayer, *coinLayer, *backLayer, *changeLayer); }

StageView::~StageView() { leave(); }

// Frogs and both callback lists run before the physics step, so what they change counts in the
// same frame. Forces are cleared afterwards so they do not carry into the next one.
void StageView::step() {
    CallBack::doNonStopFunction();
    for (const auto& f : stage_->frog) f->process();
    CallBack::doFunction();
    world_->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
    world_->clearForces();
}
