/*
 * Puts a button, three star icons and, for a closed stage, a lock into one sprite, and keeps the
 * state that the tap handler reads later. The button is added first, so the icons are drawn over
 * it. The handler captures the StageButton itself, which must therefore outlive taps on the
 * sprite.
 */
#include "scene/StageButton.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/display/Image.h"

namespace {

// A picture centred on (x, y) at `scale`, not touchable; nullptr when the
// texture is missing.
std::shared_ptr<eng::Image> centredIcon(const std::string& name, float x, float y, float scale) {
    auto texture = Asset::getTexture(name);
    if (!texture) return nullptr;
    auto icon = std::make_shared<eng::Image>(texture);
    icon->pivotX = texture->width() / 2;
    icon->pivotY = texture->height() / 2;
    icon->setScale(scale);
    icon->setPosition(x, y);
    // Touches pass through to the button beneath, so a tap on a star or the lock still reaches the
    // leaf.
    icon->touchable = false;
    return icon;
}

}  // namespace

std::shared_ptr<eng::Sprite> StageButton::setClear(bool clear, bool unlocked, unsigned starCount, float x, float y,
                                                   unsigned n) {
    isClear = clear;
    unlock = unlocked;
    currentStage = n;
    leaf_ = std::make_shared<eng::Sprite>();

    auto up = Asset::getTexture(clear ? "stage_Leaf_C" : "stage_Leaf");
    auto down = Asset::getTexture(clear ? "stage_Leaf_C_on" : "stage_Leaf_on");
    // Both states are placed by the size of the cleared picture, so leaves line up whichever
    // picture they show.
    auto frame = Asset::getTexture("stage_Leaf_C");
    const float w = frame ? frame->width() : (up ? up->width() : 0);
    const float h = frame ? frame->height() : (up ? up->height() : 0);
    button_ = std::make_shared<eng::Button>(up, std::to_string(n), down);
    button_->label().setFontName("Kodomo");
    button_->label().setFontSize(LABEL_SIZE);
    button_->setPosition(x - w / 2, y - h / 2);
    button_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) {
        if (!(unlock || Manager::isDebug)) return;
        // Calls a copy of the callback, which stays alive even if the call tears down this object.
        if (auto select = callBack) select(isClear, level, currentStage);
    });
    leaf_->addChild(button_);

    // Stars 1 and 2 left and right above the centre, star 3 between them and higher.
    const float starY = y - h * 0.30f;
    const float starDX = w * 0.26f;
    const struct {
        float x, y, scale;
    } stars[3] = {{x - starDX, starY, SIDE_STAR_SCALE},
                  {x + starDX, starY, SIDE_STAR_SCALE},
                  {x, starY - 5, MIDDLE_STAR_SCALE}};
    for (unsigned i = 0; i < 3; ++i) {
        // With starCount 2, i = 0 and 1 are lit and i = 2 is not.
        const char* name = starCount >= i + 1 ? "stage_Star_icon_on" : "stage_Star_icon_off";
        if (auto star = centredIcon(name, stars[i].x, stars[i].y, stars[i].scale)) {
            star->name = "star" + std::to_string(i + 1);
            leaf_->addChild(star);
        }
    }
    if (!unlocked) {
        // The number stays; the lock is drawn over it.
        if (auto lock = centredIcon("Key_lock", x, y, LOCK_SCALE)) {
            lock->name = "lock";
            leaf_->addChild(lock);
        }
    }
    return leaf_;
}
