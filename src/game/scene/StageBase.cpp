/*
 * Builds one stage onto the scene's layers, counts its shots and takes it down again. make() and
 * reMake() both go through initStage(), which loads the record, adds the pictures and the display,
 * then makes the terrain bodies and registers the contact callbacks. reMake() first empties the
 * world and the lists, because the add functions only append. One index names the same frog in
 * frog, in changeFrog and in Manager::currentFrog. The contact callbacks and ChangeFrog::callback
 * are static, so a second stage would take them over.
 */
#include "scene/StageBase.h"

#include <cstdio>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/Mobile.h"
#include "engine/display/Filter.h"
#include "gimmick/GManager.h"
#include "maker/StageMaker.h"
#include "physics/KSContactListener.h"
#include "physics/KSWorld.h"
#include "scene/StageBands.h"
#include "util/CallBack.h"

namespace {
constexpr float ICON_Y = static_cast<float>(Manager::HEIGHT) - 64;  // 736
constexpr float BOX_X = static_cast<float>(Manager::WIDTH) - 70;    // 410
constexpr float FIRST_ICON_X = 65;

// Setting the pivot to half the picture's size makes (x, y) its centre. A missing texture is
// logged and gives nullptr, which the callers test before adding.
eng::ImagePtr centredImage(const std::string& name, float x, float y) {
    const eng::TexturePtr tex = Asset::getTexture(name);
    if (!tex) {
        std::fprintf(stderr, "StageBase: no texture %s\n", name.c_str());
        return nullptr;
    }
    auto image = std::make_shared<eng::Image>(tex);
    image->pivotX = image->width() / 2;
    image->pivotY = image->height() / 2;
    image->setPosition(x, y);
    return image;
}

// Takes a piece off its parent and empties the pointer. A null piece is skipped, so a second call
// does nothing.
void drop(eng::DisplayObjectPtr& piece) {
    if (piece) piece->removeFromParent(true);
    piece.reset();
}
template <class T>
void drop(std::shared_ptr<T>& piece) {
    if (piece) piece->removeFromParent(true);
    piece.reset();
}
}  // namespace

StageBase::StageBase(unsigned stage, KSWorld& stageWorld)
    : world(stageWorld), currentStage(stage), blockData(std::make_unique<BlockData>()) {
    // ChangeFrog::callback is static and may outlive this stage. The weak pointer expires when
    // alive_ goes with the stage, and the callback then touches nothing through `this`.
    std::weak_ptr<bool> alive = alive_;
    ChangeFrog::callback = [this, alive] {
        if (!alive.expired()) changeFrogCallback();
    };
}

StageBase::~StageBase() = default;

void StageBase::make(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer, eng::Sprite& changeLayer,
                     eng::Sprite& tileLayer, KSWorld*, KSWorld*) {
    CallBack::clear();
    initStage(frogLayer, coinLayer, backLayer, changeLayer, false);
    // A refused record gives no clear point; the camera then keeps the values it had.
    if (!clearPoint.empty()) {
        cameraX = clearPoint[0]->x;
        cameraY = clearPoint[0]->y;
    }
    if (backGround) backGround->destroy();
    // Has to follow initStage(), which sets the stage size passed on here.
    backGround = std::make_unique<BackGroundMaker>();
    backGround->make(backLayer, tileLayer, currentStage, stageWidth, stageHeight, blockData->getBackBmd());
}

void StageBase::reMake(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer, eng::Sprite& changeLayer) {
    // Zeroed before the rebuild because makeDisplay() writes the count into the new counter text.
    shotCount = 0;
    CallBack::clear();
    GManager::reset();
    // No callback of the old attempt may see the teardown step.
    KSContactListener::resetContactListener();
    clearWorld(world);
    // The bodies are gone already: the frogs only drop their pictures and tweens.
    removeFrog();
    removeCoin();
    removeClear();
    // Runs from the last child down so that a removal does not shift the indexes still to visit.
    // The terrain sprite is the one child removed with false as second argument, since blockData
    // goes on holding it.
    for (int i = frogLayer.numChildren() - 1; i >= 0; --i) {
        eng::DisplayObject* child = frogLayer.getChildAt(i);
        frogLayer.removeChild(child, child != blockData->sprite.get());
    }
    bands_.clear();
    // The loop above has already taken the veil off frogLayer; initStage() makes a new one.
    shotBlackLayer.reset();
    initStage(frogLayer, coinLayer, backLayer, changeLayer, true);
    if (backGround) backGround->remake();
    if (!clearPoint.empty()) {
        cameraX = clearPoint[0]->x;
        cameraY = clearPoint[0]->y;
    }
}

// Expects empty frog, coin and clear point lists, as it appends to them. `retry` changes a single
// step: reDraw() in place of draw().
void StageBase::initStage(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer,
                          eng::Sprite& changeLayer, bool retry) {
    // 1. The record: coins and gimmicks now exist, terrain is queued.
    KSContactListener::resetContactListener();
    StageMaker maker(currentStage);
    blockData->reset();
    maker.loadXML(*blockData);
    valid_ = maker.ok();

    // 2. Size, quota, counts.
    stageWidth = static_cast<unsigned>(maker.stageWidth);
    stageHeight = static_cast<unsigned>(maker.stageHeight);
    shotCountQuota = maker.shotCountQuota;
    coinCount = 0;
    const float w = static_cast<float>(stageWidth), h = static_cast<float>(stageHeight);

    // 3, 4. Clip and aim veil.
    frogLayer.clipRect = eng::Rectangle(-128, -128, w + 256, h + 256);
    // The veil starts hidden and is added ahead of the gimmicks, terrain and frogs. It covers the
    // stage itself, not the 128 px border that the clip also lets through.
    shotBlackLayer = std::make_shared<eng::Quad>(w, h, 0x000000);
    shotBlackLayer->alpha = 0.1f;
    shotBlackLayer->visible = false;
    frogLayer.addChild(shotBlackLayer);

    // 5, 6. Gimmick pictures and contact callbacks, then terrain.
    GManager::build(frogLayer);
    if (retry) blockData->reDraw(frogLayer);
    else blockData->draw(frogLayer);

    // 7. Border bands.
    makeBands(frogLayer);

    // 8-11. Frogs, coins, clear points.
    Manager::currentFrog = 0;
    // frogX and frogY are read in parallel: entry i of both makes frog i, and its icon gets the
    // same index.
    for (std::size_t i = 0; i < maker.frogX.size(); ++i) {
        addFrog(maker.frogX[i], maker.frogY[i]);
        FrogBase& f = *frog.back();
        frogLayer.addChild(frog.back());
        // The frog is handed plain addresses of the layers, so they have to stay alive as long as
        // it uses them.
        f.effectLayer = &frogLayer;
        f.backEffectLayer = &backLayer;
        f.invalidate();
    }
    for (const auto& c : maker.coin) {
        addCoin(c);
        coinLayer.addChild(c);
    }
    // Taken once the coins are all in the list, so the quota is the number of coins this record
    // placed.
    coinQuota = static_cast<unsigned>(coin.size());
    for (std::size_t i = 0; i < maker.clearX.size(); ++i) {
        addClearPoint(maker.clearX[i], maker.clearY[i]);
        coinLayer.addChild(clearPoint.back());
    }

    // 12-16. The in-game display.
    makeDisplay(changeLayer);

    // 17, 18. Bodies of walls and terrain; the frog's contact callbacks.
    blockData->makeWorld(world);
    world.setContactListener(std::make_unique<KSContactListener>());
    // These are static functions without a stage pointer. What they count is kept in the frog
    // body's UserData, so they need no list of frogs.
    KSContactListener::addBeginContactListener(&StageBase::beginFrogContact);
    KSContactListener::addPostSolveContactListener(&StageBase::postSolveFrogContact);
    KSContactListener::addEndContactListener(&StageBase::endFrogContact);
}

void StageBase::makeBands(eng::Sprite&) {
    // The bands are the last fill of the terrain shape: drawn right above the
    // terrain as the frame of the stage, baked with it into one picture. The
    // pattern is anchored at the stage origin, like the terrain's.
    if (!blockData->fshape) return;
    eng::Graphics& g = blockData->fshape->graphics();
    // The identity matrix puts the pattern's origin at stage (0, 0). Without a pattern the bands
    // get a plain colour, so the frame is still drawn.
    if (const eng::TexturePtr pattern = blockData->getBackBmd()) g.beginBitmapFill(pattern, eng::Matrix(), true, true);
    else g.beginFill(0x6B5A3E);
    for (const eng::Rectangle& r : visibleBands(stageWidth, stageHeight)) g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
}

// Each single piece is dropped before its successor is made, so a retry does not stack a second
// display on changeLayer. The frog icons are only placed here: addFrog() has to have made them,
// and removeFrog() takes them away.
void StageBase::makeDisplay(eng::Sprite& changeLayer) {
    drop(shotCountBox);
    drop(shotIcon);
    shotCountBox = centredImage("ShotCount", BOX_X, ICON_Y);
    if (shotCountBox) changeLayer.addChild(shotCountBox);
    shotIcon = centredImage("ShotIcon", BOX_X - 30, ICON_Y);
    if (shotIcon) changeLayer.addChild(shotIcon);

    drop(zoomBtn);
    zoomBtn = std::make_shared<ZoomBtn>();
    changeLayer.addChild(zoomBtn);
    // The button is moved by the gap between its measured bounds and the wanted place, whatever
    // its own origin is. With a box 100 px wide, boxLeft is 410 - 50 = 360, so the button's right
    // edge lands on 350 and its middle on y 736. Without a box picture, 410 itself serves as the
    // left edge.
    const float boxLeft = shotCountBox ? BOX_X - shotCountBox->width() / 2 : BOX_X;
    const eng::Rectangle b = zoomBtn->getBounds(&changeLayer);
    zoomBtn->x += (boxLeft - 10) - (b.x + b.width);
    zoomBtn->y += ICON_Y - (b.y + b.height / 2);

    for (std::size_t i = 0; i < changeFrog.size(); ++i) {
        ChangeFrog& icon = *changeFrog[i];
        icon.setPosition(FIRST_ICON_X + static_cast<float>(ChangeFrog::ADD_X_POS * i), ICON_Y);
        // Icon 0 starts active to match Manager::currentFrog, which initStage() has just set to 0.
        if (i == 0) icon.setActive();
        else icon.setWait();
        changeLayer.addChild(changeFrog[i]);
    }

    drop(shotText);
    shotText = std::make_shared<eng::TextField>(60, 32, shotCountText(), "Kodomo", 24, 0x333333);
    shotText->setAutoScale(true);
    shotText->touchable = false;
    // Half of the 60 x 32 field, so the position below is the middle of the text.
    shotText->pivotX = 30;
    shotText->pivotY = 16;
    shotText->setPosition(430, ICON_Y);
    changeLayer.addChild(shotText);

    drop(stageText);
    stageText = std::make_shared<eng::TextField>(128, 32, stageTitle(currentStage, Mobile::Lang), "Kodomo", 24, 0x333333);
    stageText->setAutoScale(true);
    stageText->touchable = false;
    stageText->pivotX = 64;
    stageText->pivotY = 16;
    stageText->setPosition(BOX_X, 690);
    stageText->filter = std::make_shared<eng::GlowFilter>(0xFFFFFF, 1.0f, 6.0f, 6.0f, 40.0f);
    changeLayer.addChild(stageText);

}

std::string StageBase::shotCountText() const { return std::to_string(shotCount) + "/" + std::to_string(shotCountQuota); }

std::string StageBase::stageTitle(unsigned stage, const std::string& lang) {
    return (lang == "in" ? "Tahap " : "Stage ") + std::to_string(stage);
}

// The box changes only when the quota is passed: with a quota of 3, shot 3 leaves it alone and
// shot 4 swaps the picture. A retry gets the normal picture back because makeDisplay() builds a
// new box.
void StageBase::addShotCount() {
    ++shotCount;
    if (shotText) shotText->setText(shotCountText());
    if (shotCount > shotCountQuota && shotCountBox) {
        if (const eng::TexturePtr off = Asset::getTexture("ShotCount_off")) shotCountBox->setTexture(off);
    }
}

void StageBase::setStartCameraPosition(std::vector<eng::Point>& points) const {
    points.clear();
    for (const auto& c : clearPoint) points.emplace_back(c->x, c->y);
    for (auto it = frog.rbegin(); it != frog.rend(); ++it) {
        const eng::Point p = (*it)->getPosition();
        points.push_back(p);
    }
}

// Puts the icons to waiting except the current one and those marked as stone. Manager::currentFrog
// must already hold the chosen index, or the wrong icon keeps its state.
void StageBase::changeFrogCallback() {
    for (std::size_t i = 0; i < changeFrog.size(); ++i) {
        if (i == Manager::currentFrog || changeFrog[i]->isStone) continue;
        changeFrog[i]->setWait();
    }
}

KSWorld& StageBase::clearWorld(KSWorld& w) {
    w.step(Manager::stepTime, Manager::iteration, Manager::posIteration);
    w.clearForces();
    w.clearWorld();
    return w;
}

// The contact callbacks go first so that none of them runs during the teardown. Unlike in
// reMake(), the frogs are removed while the world still holds its bodies, because emptying the
// world is left to a separate clearWorld() call.
void StageBase::destroy() {
    KSContactListener::resetContactListener();
    GManager::reset();
    if (backGround) backGround->destroy();
    blockData->destroy();
    removeFrog();
    removeCoin();
    removeClear();
    drop(shotCountBox);
    drop(shotIcon);
    drop(shotText);
    drop(stageText);
    drop(zoomBtn);
    for (auto& b : bands_) drop(b);
    bands_.clear();
    drop(shotBlackLayer);
}

// The index is read before the push, so it is the new frog's own. A frog beyond the end of
// Manager::skin or Manager::effect falls back to "Normal".
void StageBase::addFrog(double x, double y) {
    const std::size_t i = frog.size();
    auto f = std::make_shared<FrogBase>();
    const std::string skin = i < Manager::skin.size() ? Manager::skin[i] : "Normal";
    const std::string effect = i < Manager::effect.size() ? Manager::effect[i] : "Normal";
    // The frog is placed 6 px above the record's point: y 100 becomes 94.
    f->init(world, skin, effect, x, y - 6);
    // Box2D does not solve contacts of sleeping bodies. A frog at rest stays awake, so its
    // post-solve events keep coming and the touch count can pass its limit.
    if (b2Body* b = f->body.body.get()) b->SetSleepingAllowed(false);
    f->build();
    frog.push_back(f);
    changeFrog.push_back(std::make_shared<ChangeFrog>(f->skinName, f->getTexture(), f.get(), static_cast<unsigned>(i)));
}

void StageBase::addCoin(std::shared_ptr<Coin> c) { coin.push_back(std::move(c)); }

void StageBase::addClearPoint(double x, double y) {
    auto c = std::make_shared<ClearPoint>();
    c->setPosition(static_cast<float>(x), static_cast<float>(y));
    clearPoint.push_back(std::move(c));
}

void StageBase::removeFrog() {
    // The icons go before the frogs because each was given a raw pointer to its frog.
    for (const auto& icon : changeFrog) {
        icon->destroy();
        icon->removeFromParent(true);
    }
    changeFrog.clear();
    for (const auto& f : frog) {
        f->destroy(world);
        f->removeFromParent(true);
    }
    frog.clear();
}

void StageBase::removeCoin() {
    for (const auto& c : coin) {
        c->destroy();
        c->removeFromParent(true);
    }
    coin.clear();
}

void StageBase::removeClear() {
    for (const auto& c : clearPoint) {
        c->destroy();
        c->removeFromParent(true);
    }
    clearPoint.clear();
}
