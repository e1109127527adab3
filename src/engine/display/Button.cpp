/*
 * Turns touch phases into a pressed state and a TRIGGERED event, and derives the look from that
 * state. Touches arrive through the listener added in the constructor and go to onTouch, which
 * follows one touch id at a time. The state setters change a field and then call refreshLook,
 * which works out texture, scale and opacity together. The pictures sit in an inner sprite, so the
 * pressed look leaves the button's own transform and touch area alone.
 */
#include "engine/display/Button.h"

#include <algorithm>

namespace eng {

Button::Button(TexturePtr upState, const std::string& text, TexturePtr downState)
    : up_(std::move(upState)), down_(std::move(downState)) {
    contents_ = std::make_shared<Sprite>();
    background_ = std::make_shared<Image>(up_);
    contents_->addChild(background_);
    addChild(contents_);
    if (!text.empty()) setText(text);
    addEventListener(EventType::TOUCH, [this](Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onTouch(*touch);
    });
}

void Button::setUpState(TexturePtr texture) {
    up_ = std::move(texture);
    if (label_) label_->setBoxSize(buttonWidth(), buttonHeight());
    refreshLook();
}

void Button::setDownState(TexturePtr texture) {
    down_ = std::move(texture);
    refreshLook();
}

void Button::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Disabling in mid-press forgets the touch, so its later end dispatches nothing, even if the
    // button is enabled again before then.
    touchId_ = -1;
    pressed_ = false;
    refreshLook();
}

const std::string& Button::text() const {
    static const std::string none;
    return label_ ? label_->text() : none;
}

void Button::setText(const std::string& text) {
    if (!label_ && text.empty()) return;
    label().setText(text);
}

TextField& Button::label() {
    if (!label_) {
        label_ = std::make_shared<TextField>(buttonWidth(), buttonHeight(), "");
        label_->touchable = false;
        contents_->addChild(label_);
    }
    return *label_;
}

void Button::refreshLook() {
    const bool showDown = pressed_ && down_;
    background_->setTexture(showDown ? down_ : up_);
    background_->readjustSize();
    // Shrinks only when there is no down texture. The offsets split the lost size between both
    // sides: at width 100 and scale 0.9, x becomes 5 and the picture spans 5 to 95.
    const float s = pressed_ && !down_ ? DOWN_SCALE : 1.0f;
    contents_->setScale(s);
    contents_->x = (1 - s) * buttonWidth() / 2;
    contents_->y = (1 - s) * buttonHeight() / 2;
    contents_->alpha = enabled_ ? 1.0f : DISABLED_ALPHA;
}

void Button::setPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    refreshLook();
}

bool Button::inside(const Touch& touch) const {
    // Measured in the button's space, not that of contents_, so the shrunken look keeps the full
    // area.
    const Point p = touch.getLocation(this);
    return p.x >= 0 && p.y >= 0 && p.x < buttonWidth() && p.y < buttonHeight();
}

void Button::onTouch(TouchEvent& event) {
    if (!enabled_) return;
    const Touch* touch = event.getTouch(this);
    if (!touch) return;
    switch (touch->phase) {
        case TouchPhase::Began:
            if (touchId_ < 0) {
                touchId_ = touch->id;
                setPressed(true);
            }
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (touch->id == touchId_) setPressed(inside(*touch));
            break;
        case TouchPhase::Ended:
            if (touch->id == touchId_) {
                // Decided while the touch is still tracked. The dispatch comes last, so listeners
                // find the button already released.
                const bool triggered = inside(*touch);
                touchId_ = -1;
                setPressed(false);
                if (triggered) dispatchEventWith(EventType::TRIGGERED, true);
            }
            break;
        case TouchPhase::Cancelled:
            if (touch->id == touchId_) {
                touchId_ = -1;
                setPressed(false);
            }
            break;
    }
}

Rectangle Button::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, buttonWidth(), buttonHeight()});
}

DisplayObject* Button::hitTest(const Point& local) {
    if (!visible || !touchable) return nullptr;
    // The hit is the button itself, not the background or label; the right and bottom edges are
    // outside.
    return (local.x >= 0 && local.y >= 0 && local.x < buttonWidth() && local.y < buttonHeight()) ? this : nullptr;
}

}  // namespace eng
