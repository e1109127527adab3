/*
 * Draws a frog's picture on a plate and turns a tap on it into a change of the current frog.
 * process() copies the linked frog's face and rotation, while the set methods swap the plate and
 * dim or brighten the picture. A tap counts only if it began on this button and ended over the
 * plate; it then updates Manager, runs the shared callback and plays a sound.
 */
#include "chara/ChangeFrog.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "chara/FrogBase.h"
#include "engine/display/TouchEvent.h"

namespace {
constexpr float kFramePivotY = 45;  // the frog's body origin below the picture's top edge
}

ChangeFrog::ChangeFrog(const std::string& skin, eng::TexturePtr texture, FrogBase* frog, unsigned index)
    : no(index), skinName(skin), link(frog) {
    btn = std::make_shared<eng::Image>(Asset::getTexture("change_btn_off"));
    btn->pivotX = btn->width() / 2;
    btn->pivotY = btn->height() / 2 + 5;
    addChild(btn);
    // Added after the plate, so the picture is drawn on top of it.
    setTexture(std::move(texture));
    addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) {
        if (auto* touch = dynamic_cast<eng::TouchEvent*>(&e)) onTouch(*touch);
    });
}

void ChangeFrog::setTexture(eng::TexturePtr texture) {
    // A dimmed button at 0.6 thus stays dimmed when its frog's face changes.
    float shown = ACTIVE_ALPHA;  // the new picture keeps the button's state
    if (image) {
        shown = image->alpha;
        image->removeFromParent(true);
    }
    image = std::make_shared<eng::Image>(std::move(texture));
    image->alpha = shown;
    image->pivotX = image->width() / 2;
    // At scale 0.8 the picture's top edge lies 45 * 0.8 = 36 above the button's origin.
    image->pivotY = kFramePivotY;
    image->setScale(IMAGE_SCALE);
    image->touchable = false;
    addChild(image);
}

eng::TexturePtr ChangeFrog::getTexture() const { return image ? image->texture() : nullptr; }

void ChangeFrog::process() {
    if (isClear || !link) return;
    if (link->status != status) {
        status = link->status;
        if (link->image) image->setTexture(link->image->texture());
    }
    // Must follow the swap above: setTexture makes a new image, which starts unturned.
    image->rotation = link->rotation;
}

void ChangeFrog::setPlate(const char* textureName, float imageAlpha) {
    btn->setTexture(Asset::getTexture(textureName));
    if (image) image->alpha = imageAlpha;
}

void ChangeFrog::setActive() { setPlate("change_btn", ACTIVE_ALPHA); }
void ChangeFrog::setWait() { setPlate("change_btn_off", WAIT_ALPHA); }

// The flag keeps a later tap from replacing the stone plate with the active one.
void ChangeFrog::setStone() {
    isStone = true;
    setPlate("change_btn_stone", ACTIVE_ALPHA);
}

void ChangeFrog::onTouch(eng::TouchEvent& event) {
    if (const eng::Touch* began = event.getTouch(this, eng::TouchPhase::Began)) {
        (void)began;
        touchDown_ = true;
        return;
    }
    // A cancelled touch forgets the press, so a later end without a new start selects nothing.
    if (event.getTouch(this, eng::TouchPhase::Cancelled)) touchDown_ = false;
    const eng::Touch* ended = event.getTouch(this, eng::TouchPhase::Ended);
    if (!ended) return;
    const bool wasDown = touchDown_;
    touchDown_ = false;
    if (!wasDown) return;
    // Measured in the plate's own coordinates, with the right and bottom edges outside: on a plate
    // 60 wide, x = 59.9 hits and x = 60 misses.
    const eng::Point local = ended->getLocation(btn.get());
    if (local.x < 0 || local.y < 0 || local.x >= btn->width() || local.y >= btn->height()) return;
    // Set before the callback runs, so the callback already sees the new frog number.
    Manager::currentFrog = no;
    if (!isStone) setActive();
    if (callback) callback();
    SoundManager::play("changefrog");
    event.stopPropagation();
}

void ChangeFrog::destroy() {
    if (image) image->removeFromParent(true);
    if (btn) btn->removeFromParent(true);
    image.reset();
    btn.reset();
    removeEventListeners();
    removeFromParent(true);
}
