#pragma once
// A push button: shows its up texture, and its down texture while pressed (or,
// with none, the up texture scaled to 0.9 about its centre). Pressed means: a
// touch began on it and is now inside its area; moving out releases the look,
// moving back in presses it again. Ending such a touch inside the area
// dispatches TRIGGERED (bubbling). An optional label is centred over it.
//
// Its area (touches, bounds) is the up texture's rectangle from (0, 0),
// whatever the pressed look. A disabled button takes no presses and is drawn
// at half opacity; touch events still bubble through it to its parents.
// The button handles touches with a listener of its own: removing all of its
// listeners (or disposing it) turns it off.

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/TouchEvent.h"

namespace eng {

class Button : public Sprite {
public:
    static constexpr float DOWN_SCALE = 0.9f;
    static constexpr float DISABLED_ALPHA = 0.5f;

    explicit Button(TexturePtr upState, const std::string& text = "", TexturePtr downState = nullptr);

    const TexturePtr& upState() const { return up_; }
    void setUpState(TexturePtr texture);
    const TexturePtr& downState() const { return down_; }
    void setDownState(TexturePtr texture);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isDown() const { return pressed_; }

    // The label; made on first use (font "Kodomo", size 12, black, centred).
    const std::string& text() const;
    void setText(const std::string& text);
    TextField& label();

    // Size of the up texture.
    float buttonWidth() const { return up_ ? up_->width() : 0; }
    float buttonHeight() const { return up_ ? up_->height() : 0; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;

private:
    void onTouch(TouchEvent& event);
    void setPressed(bool pressed);
    void refreshLook();
    bool inside(const Touch& touch) const;

    TexturePtr up_, down_;
    std::shared_ptr<Sprite> contents_;
    std::shared_ptr<Image> background_;
    std::shared_ptr<TextField> label_;
    bool enabled_ = true;
    bool pressed_ = false;
    int touchId_ = -1;  // the touch that pressed the button, -1 when none
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace eng
