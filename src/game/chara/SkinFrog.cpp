/*
 * Shows a frog picture that serves as a selectable tile or, after setStone, as the stone in a
 * preview. A tap on an unlocked frog reaches setSelect, which reports the skin, puts on the happy
 * face and grows the picture; setNormal reverses face and scale. The stone texture is kept apart
 * from the faces and must be given before setStone for that picture to appear.
 */
#include "chara/SkinFrog.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "chara/FrogBase.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchEvent.h"

// The base class is initialised first, so it has its copy of `texture` before normalTexture takes
// the pointer by move.
SkinFrog::SkinFrog(std::string key, std::string displayName, eng::TexturePtr texture, bool unlocked, bool effect)
    : eng::Image(texture),
      skinName(std::move(key)),
      name(std::move(displayName)),
      unLock(unlocked),
      isEffect(effect),
      normalTexture(std::move(texture)) {
    pivotX = width() / 2;
    pivotY = PIVOT_Y;
    if (unLock) {
        addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) {
            if (auto* touch = dynamic_cast<eng::TouchEvent*>(&e)) onTouch(*touch);
        });
    } else {
        blendMode = eng::BlendMode::Erase;
    }
}

SkinFrog::~SkinFrog() = default;

eng::TexturePtr SkinFrog::face(unsigned digit) const {
    return Asset::getTextureSkin(skinName + std::to_string(digit));
}

void SkinFrog::scaleTo(float target) {
    eng::Juggler& clock = Manager::globalJuggler();
    clock.removeTweens(this);
    clock.tween(this, SCALE_SECONDS, eng::Transition::EaseInOutBack)->scaleTo(target);
}

void SkinFrog::setSelect(bool quiet) {
    // An effect frog changes its look but does not report, and neither does a quiet selection.
    if (!isEffect && !quiet && callBack) callBack(skinName);
    // If the skin has no happy face, the present picture stays.
    if (auto happy = face(FrogBase::SKIN_HAPPY)) setTexture(happy);
    isSelected = true;
    scaleTo(SELECTED_SCALE);
}

void SkinFrog::setNormal() {
    // A frog that is not selected keeps its picture, including a stone texture already shown.
    if (!isSelected) return;
    if (auto normal = face(FrogBase::SKIN_NORMAL)) setTexture(normal);
    isSelected = false;
    scaleTo(1);
}

void SkinFrog::setStoneTexture(eng::TexturePtr texture) {
    stoneTexture = std::move(texture);
    // A null texture clears the stored stone but leaves the present picture in place.
    if (stoneTexture) setTexture(stoneTexture);
}

void SkinFrog::setEffectName(const std::string& effectKey) { effectName = effectKey; }

std::shared_ptr<eng::Sprite> SkinFrog::setStone(eng::Sprite& layer) {
    if (stoneTexture) setTexture(stoneTexture);
    // A selection tween still running would go on changing the scale during the preview.
    Manager::globalJuggler().removeTweens(this);
    x = PREVIEW_X;
    y = PREVIEW_TOP + height() / 2;
    rotation = 0;
    alpha = 1;
    // The burst takes the frog's new position, so that is set first; the caller gets the burst
    // back to handle it further.
    eng::SpritePtr burst = EffectManager::createFromName(effectName, x, y, 0);
    layer.addChild(burst);
    return burst;
}

void SkinFrog::onTouch(eng::TouchEvent& event) {
    const eng::Touch* ended = event.getTouch(this, eng::TouchPhase::Ended);
    if (!ended) return;
    const eng::Point local = ended->getLocation(this);
    // Only a touch lifted over the frog itself selects it.
    if (hitTest(local) != this) return;
    event.stopPropagation();
    setSelect();
}

void SkinFrog::destroy() {
    removeEventListeners();
    callBack = nullptr;
    // Done last, because the parent may hold the last reference.
    removeFromParent(true);
}
