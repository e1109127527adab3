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
    for (eng::Sprite* grid : {skinLayer.get(), effectLayer.get()}) {
        if (!grid) continue;
        Manager::globalJuggler().removeTweens(grid);
        if (eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN)) main->removeTweens(grid);
    }
    if (sliding)
        if (eng::Sprite* grid = openGrid()) grid->x = gridOffset(currentPage);
    isMoving = false;
    isScroll = false;
}

void Skin::slideArrow() {
    eng::Sprite* grid = openGrid();
    if (!grid) return;
    if (eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN)) main->removeTweens(grid);
    isScroll = false;  // a snap under way gives way to the arrow
    eng::Juggler& clock = Manager::globalJuggler();
    clock.removeTweens(grid);
    auto slide = clock.tween(grid, Manager::FADE_TIME, eng::Transition::EaseInOut);
    slide->animate(&grid->x, gridOffset(currentPage));
    slide->onComplete = [this] { isMoving = false; };
}

void Skin::nextPageListener() {
    if (isMoving || changing_ || destroyed_ || !openGrid()) return;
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
    if (isMoving || changing_ || destroyed_ || !openGrid() || currentPage == 0) return;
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
            // Pages stand still while the tabs cross-fade or an arrow turns one.
            if (changing_ || isMoving) return;
            touchDown_ = true;
            // A snap under way stops: the grid follows the new finger from where it is.
            if (eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN)) main->removeTweens(grid);
            downPos = prePos = p;
            moveCount = 0;
            break;
        case eng::TouchPhase::Moved:
            if (!touchDown_) return;
            if (moveCount < MOVE_DEAD_ZONE) {
                ++moveCount;
                return;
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
            currentPage = skinSnapPage(grid->x, last);
            eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN);
            auto snap = main->tween(grid, Manager::FADE_TIME, eng::Transition::EaseIn);
            snap->animate(&grid->x, gridOffset(currentPage));
            snap->onComplete = [this] { isScroll = false; };
            setArrowBtnVisiblity(last);
            moveCount = 0;
            break;
        }
    }
}
