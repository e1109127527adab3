/*
 * Turns a tap that ends on an open tile into a selection: onTouch calls setSelect, which reports
 * through callBack and grows the tile with scaleTo. Selecting one tile leaves the others as they
 * are, so whoever holds the grid calls setNormal on them. Both sizes derive from baseScale, which
 * setScale sets.
 */
#include "chara/SkinEffect.h"

#include "app/Manager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/TouchEvent.h"

SkinEffect::SkinEffect(std::string key, std::string displayName, eng::TexturePtr texture, bool unlocked)
    : skinName(std::move(key)), name(std::move(displayName)), unLock(unlocked) {
    img = std::make_shared<eng::Image>(std::move(texture));
    const float w = img->width(), h = img->height();
    img->pivotX = w / 2;
    img->pivotY = h / 2;
    img->setScale(pictureScale(w));
    if (!unLock) img->blendMode = eng::BlendMode::Erase;

    // The square's corner lies a quarter of the shown picture up and left of
    // the square centred on the point: taps a little above and left count too.
    const float fw = w * img->scaleX, fh = h * img->scaleY;
    square_ = std::make_shared<eng::Quad>(TILE_SIZE, TILE_SIZE, 0xFFFFFF);
    square_->alpha = 0;
    // A 200 x 100 picture is shown at 0.64, so 128 x 64, and the square starts at (-96, -80) and
    // ends at (32, 48).
    square_->setPosition(-TILE_SIZE / 2 - fw / 4, -TILE_SIZE / 2 - fh / 4);
    addChild(square_);
    addChild(img);

    if (unLock) {
        addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) {
            if (auto* touch = dynamic_cast<eng::TouchEvent*>(&e)) onTouch(*touch);
        });
    }
}

SkinEffect::~SkinEffect() = default;

float SkinEffect::pictureScale(float width) { return width > TILE_SIZE ? TILE_SIZE / width : 1; }

void SkinEffect::scaleTo(float target) {
    eng::Juggler& clock = Manager::globalJuggler();
    // Drops a running grow or shrink first, or two tweens would write the same scale.
    clock.removeTweens(this);
    clock.tween(this, SCALE_SECONDS, eng::Transition::EaseInOutBack)->scaleTo(target);
}

void SkinEffect::setSelect(bool quiet) {
    // Runs before isSelected is set, so a callback that calls setNormal on every tile cannot undo
    // this selection.
    if (!quiet && callBack) callBack(skinName, name);
    isSelected = true;
    scaleTo(baseScale + SELECTED_GROWTH);
}

void SkinEffect::setNormal() {
    if (!isSelected) return;
    isSelected = false;
    scaleTo(baseScale);
}

void SkinEffect::setScale(float s) {
    Manager::globalJuggler().removeTweens(this);
    scaleX = scaleY = s;
    baseScale = s;
}

void SkinEffect::onTouch(eng::TouchEvent& event) {
    const eng::Touch* ended = event.getTouch(this, eng::TouchPhase::Ended);
    if (!ended) return;
    if (!hitTest(ended->getLocation(this))) return;
    event.stopPropagation();
    setSelect();
}

void SkinEffect::destroy() {
    removeEventListeners();
    callBack = nullptr;
    removeChildren(true);
    img.reset();
    square_.reset();
    // Comes last because the parent may hold the final reference to this tile.
    removeFromParent(true);
}
