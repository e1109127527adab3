// The skin screen's pages: the two arrows and the drag of the open grid with
// its snap to a page.

#include <cmath>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "catalog/Embed.h"
#include "catalog/EmbedEF.h"
#include "engine/anim/Juggler.h"
#include "scene/Skin.h"
#include "scene/SkinGrid.h"

namespace {
constexpr float ARROW_Y = 400;  // centre height of the arrows
}

eng::Sprite* Skin::openGrid() const {
    if (skinsOpen()) return skinLayer.get();
    if (effectsOpen()) return effectLayer.get();
    return nullptr;
}

unsigned Skin::openLastPage() const {
    return skinsOpen() ? lastPage(Embed::SKIN_COUNT) : lastPage(EmbedEF::EFFECT_COUNT);
}

void Skin::setArrowBtn() {
    next = std::make_shared<eng::Button>(Asset::getTexture("Arrow_off"), "", Asset::getTexture("Arrow_on"));
    prev = std::make_shared<eng::Button>(Asset::getTexture("Arrow_off"), "", Asset::getTexture("Arrow_on"));
    const float w = next->buttonWidth(), h = next->buttonHeight();
    // Centred on (480 - w, 400) and, mirrored, on (w, 400).
    next->setPosition(static_cast<float>(Manager::WIDTH) - w - w / 2, ARROW_Y - h / 2);
    // A scale of -1 draws the picture to the left of its x, so the x set next is the right edge
    // and lies half a width beyond the centre.
    prev->scaleX = -1;
    prev->setPosition(w + w / 2, ARROW_Y - h / 2);
    next->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event& e) {
        e.stopPropagation();
        nextPageListener();
    });
    prev->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event& e) {
        e.stopPropagation();
        prevPageListener();
    });
    addChild(next);
    addChild(prev);
    setArrowBtnVisiblity(lastPage(Embed::SKIN_COUNT));
}

void Skin::setArrowBtnVisiblity(unsigned last) {
    if (!next || !prev) return;
    next->visible = currentPage < last;
    prev->visible = currentPage > 0;
}

void Skin::stopSlides() {
    const bool sliding = isMoving || isScroll;
    stopArrowSlide();
    stopSnap();
    if (sliding)
        if (eng::Sprite* grid = openGrid()) grid->x = gridOffset(currentPage);
    isMoving = false;
    isScroll = false;
}

void Skin::holdSnapTime() {
    if (!snap_ || snap_->isComplete()) return;
    eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN);
    if (!main) return;
    // The grid goes where the arrow sends it; the drag's hold on the tab
    // buttons still ends when its snap would have ended.
    const double left = snap_->totalTime() - snap_->currentTime();
    main->remove(snap_.get());
    snap_.reset();
    std::weak_ptr<Skin> screen = self();
    main->delayCall(
        [screen] {
            if (auto s = screen.lock()) s->isScroll = false;
        },
        left, &snap_);
}

void Skin::slideArrow() {
    eng::Sprite* grid = openGrid();
    if (!grid) return;
    holdSnapTime();
    stopArrowSlide();
    slide_ = Manager::globalJuggler().tween(grid, Manager::FADE_TIME, eng::Transition::EaseInOut);
    slide_->animate(&grid->x, gridOffset(currentPage));
    slide_->onComplete = [this] { isMoving = false; };
}

void Skin::stopArrowSlide() {
    if (slide_) Manager::globalJuggler().remove(slide_.get());
    slide_.reset();
}

void Skin::stopSnap(bool andItsHold) {
    if (eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN)) {
        if (snap_) main->remove(snap_.get());
        if (andItsHold) main->removeByTarget(&snap_);  // the end of a hold left by an arrow
    }
    snap_.reset();
}

void Skin::nextPageListener() {
    if (isMoving || destroyed_ || !openGrid()) return;
    const unsigned last = openLastPage();
    if (currentPage >= last) return;
    isMoving = true;
    SoundManager::play("select");
    ++currentPage;
    slideArrow();
    prev->visible = true;
    next->visible = currentPage < last;
}

void Skin::prevPageListener() {
    if (isMoving || destroyed_ || !openGrid() || currentPage == 0) return;
    isMoving = true;
    SoundManager::play("select");
    --currentPage;
    slideArrow();
    next->visible = true;
    prev->visible = currentPage > 0;
}

void Skin::onTouch(eng::TouchEvent& event) {
    if (destroyed_ || !next || !prev) return;  // nothing to turn before the arrows exist
    eng::Sprite* grid = openGrid();
    const eng::Touch* touch = event.getTouch(quad.get());
    if (!grid || !touch) return;
    const unsigned last = openLastPage();
    const eng::Point p = touch->getLocation(this);
    switch (touch->phase) {
        case eng::TouchPhase::Began:
            touchDown_ = true;
            // A snap under way stops: the grid follows the new finger from where
            // it is. The hold on the tabs ends with this touch's own snap, or
            // when one that an arrow cut short would have ended.
            stopSnap(false);
            downPos = prePos = p;
            moveCount = 0;
            break;
        case eng::TouchPhase::Moved:
            if (!touchDown_) return;
            if (moveCount < MOVE_DEAD_ZONE) {
                ++moveCount;
                return;
            }
            if (isMoving) {
                // The finger takes the grid over from an arrow slide, where it is.
                stopArrowSlide();
                isMoving = false;
            }
            grid->x = clampGridOffset(grid->x + (p.x - prePos.x), last);
            prePos = p;
            if (std::hypot(p.x - downPos.x, p.y - downPos.y) > 1) isScroll = true;
            break;
        case eng::TouchPhase::Stationary:
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled: {  // a swipe taken away snaps as one that ends
            if (!touchDown_) return;
            touchDown_ = false;
            moveCount = 0;
            // A tap during an arrow slide leaves the slide to end on its page.
            if (isMoving) break;
            currentPage = skinSnapPage(grid->x, last);
            eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN);
            snap_ = main->tween(grid, Manager::FADE_TIME, eng::Transition::EaseIn);
            snap_->animate(&grid->x, gridOffset(currentPage));
            snap_->onComplete = [this] { isScroll = false; };
            setArrowBtnVisiblity(last);
            break;
        }
    }
}
