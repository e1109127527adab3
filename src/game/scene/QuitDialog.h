#pragma once
// The quit dialog over a paused stage: a veil that takes every touch, the
// dialog with OK and Cancel, and a fade cover. OK fades to black, lets the
// scene tear itself down and ends the application; Cancel hands back to the
// scene's cancel function. Both act once.

#include <functional>
#include <memory>

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

class QuitDialog : public eng::Sprite {
public:
    static constexpr float VEIL_ALPHA = 0.8f;
    static constexpr double FADE_SECONDS = 1.0;

    QuitDialog();
    ~QuitDialog() override;

    // Ends the application (the quit path); tests put a probe here.
    std::function<void()> exitApplication = [] { defaultExit(); };

    // Builds the dialog; `cancel` (may be empty) runs when Cancel is pressed.
    void make(std::function<void()> cancel);
    void destroy();

    const std::shared_ptr<eng::Button>& okButton() const { return ok_; }
    const std::shared_ptr<eng::Button>& cancelButton() const { return cancelBtn_; }
    const std::shared_ptr<eng::Quad>& fadeCover() const { return cover_; }
    bool isQuitting() const { return quitting_; }

private:
    static void defaultExit();
    void onOK();
    void onCancel();
    void finishQuit();

    std::function<void()> cancel_;
    std::shared_ptr<eng::Sprite> group_;
    std::shared_ptr<eng::Button> ok_, cancelBtn_;
    std::shared_ptr<eng::Quad> cover_;
    bool quitting_ = false;
    bool destroyed_ = false;
};
