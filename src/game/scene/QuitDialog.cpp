/*
 * Builds a modal quit question and carries out the answer. make stacks a veil, the dialog group
 * and a clear cover, in that order, so the cover can later darken everything below it. OK sets
 * quitting_, fades the cover in and ends in finishQuit, which runs the scene's tear-down before
 * the exit function. Cancel just calls the function given to make, and the owner decides what
 * happens to the dialog.
 */
#include "scene/QuitDialog.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"

namespace {

std::shared_ptr<eng::Button> makeButton(const std::string& up, const std::string& down) {
    return std::make_shared<eng::Button>(Asset::getTexture(up), "", Asset::getTexture(down));
}

}  // namespace

QuitDialog::QuitDialog() = default;
QuitDialog::~QuitDialog() = default;

void QuitDialog::defaultExit() { Manager::exit(); }

void QuitDialog::make(std::function<void()> cancel) {
    // group_ doubles as the sign that the dialog is built, so a second call adds nothing and keeps
    // the first cancel function.
    if (group_ || destroyed_) return;
    cancel_ = std::move(cancel);
    const float w = static_cast<float>(Manager::WIDTH), h = static_cast<float>(Manager::HEIGHT);

    auto veil = std::make_shared<eng::Quad>(w, h, 0x000000);
    veil->alpha = VEIL_ALPHA;  // touchable: the paused stage beneath gets nothing
    addChild(veil);

    group_ = std::make_shared<eng::Sprite>();
    float dialogW = 0, dialogH = 0;
    if (auto texture = Asset::getTexture("QuitDialog")) {
        auto dialog = std::make_shared<eng::Image>(texture);
        dialogW = texture->width();
        dialogH = texture->height();
        group_->addChild(dialog);
    }
    // The buttons are placed relative to the group, so centring the group carries them along: OK
    // sits in its lower left corner, Cancel in its lower right.
    group_->setPosition((w - dialogW) / 2, (h - dialogH) / 2);
    ok_ = makeButton("QuitOK", "QuitOK_on");
    ok_->setPosition(0, dialogH - ok_->buttonHeight());
    cancelBtn_ = makeButton("QuitCancel", "QuitCancel_on");
    cancelBtn_->setPosition(dialogW - cancelBtn_->buttonWidth(), dialogH - cancelBtn_->buttonHeight());
    group_->addChild(ok_);
    group_->addChild(cancelBtn_);
    ok_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onOK(); });
    cancelBtn_->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { onCancel(); });
    addChild(group_);

    cover_ = std::make_shared<eng::Quad>(w, h, 0x000000);
    cover_->alpha = 0;
    // The cover lies above the buttons from the start, so it has to let touches through to them.
    cover_->touchable = false;
    addChild(cover_);
}

void QuitDialog::onOK() {
    if (quitting_ || destroyed_) return;
    quitting_ = true;  // from here on neither button acts
    auto tween = Manager::globalJuggler().tween(cover_.get(), FADE_SECONDS, eng::Transition::EaseIn);
    tween->fadeTo(1);
    tween->onComplete = [this] { finishQuit(); };
}

void QuitDialog::onCancel() {
    if (quitting_ || destroyed_) return;
    // Calls a copy, because destroying the dialog would also destroy cancel_ while it is still
    // running.
    if (auto cancel = cancel_) cancel();  // may destroy this dialog
}

void QuitDialog::finishQuit() {
    // The scene's tear-down releases this dialog too: keep it alive and take
    // what is needed before handing over.
    auto keep = weak_from_this().lock();
    if (ok_) ok_->removeEventListeners();
    if (cancelBtn_) cancelBtn_->removeEventListeners();
    if (group_) group_->removeFromParent(true);
    group_.reset();
    // Both functions are copied first because the tear-down may clear the Manager's callback and
    // destroy this dialog's members. Either may be empty and is then skipped.
    auto teardown = Manager::destroyCallBack;
    auto quit = exitApplication;
    if (teardown) teardown();
    if (quit) quit();
}

void QuitDialog::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // This loop reaches just the direct children. The buttons sit one level deeper, inside group_,
    // and are handled by the two lines after it.
    for (const auto& child : children()) child->removeEventListeners();
    if (ok_) ok_->removeEventListeners();
    if (cancelBtn_) cancelBtn_->removeEventListeners();
    removeChildren(true);
    group_.reset();
    ok_.reset();
    cancelBtn_.reset();
    cover_.reset();
    // Without this reference, leaving the parent could free the dialog in the middle of the call.
    auto keep = weak_from_this().lock();
    removeFromParent();
}
