// The quit dialog: a veil over the paused stage, OK fading out for one second
// before the scene's tear-down and the exit (each once), Cancel handing back.

#include "MenuFixture.h"
#include "engine/display/Quad.h"
#include "scene/QuitDialog.h"

namespace {

class QuitDialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // A stand-in for the paused stage: a button that must not be reachable.
        under = std::make_shared<eng::Button>(Asset::getTexture("QuitOK"));
        under->setPosition(0, 0);
        under->setScale(480 / under->buttonWidth());
        under->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event&) { ++underTaps; });
        root().addChild(under);
    }

    std::shared_ptr<QuitDialog> open(bool withCancel = true) {
        auto d = std::make_shared<QuitDialog>();
        d->exitApplication = [this] { calls.push_back("exit"); };
        root().addChild(d);
        std::function<void()> cancel;
        if (withCancel) cancel = [this] { ++cancels; };
        d->make(cancel);
        return d;
    }

    std::shared_ptr<eng::Button> under;
    int underTaps = 0, cancels = 0;
    std::vector<std::string> calls;
};

TEST_F(QuitDialogTest, OkFadesForOneSecondThenTearsDownAndExitsOnce) {
    auto d = open();
    std::weak_ptr<QuitDialog> weak = d;
    // The scene's tear-down releases everything, the dialog included.
    Manager::destroyCallBack = [this, &d] {
        calls.push_back("destroy");
        root().removeChildren(true);
        d.reset();
    };
    auto ok = d->okButton();
    auto cancel = d->cancelButton();
    tapOn(*ok);
    tapOn(*ok);      // a second OK
    tapOn(*cancel);  // and Cancel during the fade
    EXPECT_EQ(cancels, 0);
    host().advance(25);  // < 1 s since the press
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(d);
    EXPECT_GT(d->fadeCover()->alpha, 0.5f);
    EXPECT_LT(d->fadeCover()->alpha, 1.0f);
    host().advance(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy", "exit"}));
    EXPECT_TRUE(weak.expired());
    host().advance(30);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(QuitDialogTest, OkWithoutATearDownStillExits) {
    auto d = open();
    tapOn(*d->okButton());
    host().advance(31);
    EXPECT_EQ(calls, std::vector<std::string>{"exit"});
    EXPECT_EQ(d->numChildren(), 2) << "veil and cover stay; the dialog group went";
}

TEST_F(QuitDialogTest, CancelHandsBackAndTheStageBeneathStaysUntouchable) {
    auto d = open();
    tap(240, 100);  // on the veil, above the dialog
    EXPECT_EQ(underTaps, 0);
    eng::Audio::clearPlayed();
    tapOn(*d->cancelButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(playedSounds().empty());
    host().advance(40);
    EXPECT_TRUE(calls.empty());
    // The scene's cancel destroys the dialog; the stage beneath answers again.
    d->destroy();
    EXPECT_EQ(d->parent(), nullptr);
    tap(240, 100);
    EXPECT_EQ(underTaps, 1);
    // Without a cancel function, Cancel does nothing.
    auto bare = open(false);
    tapOn(*bare->cancelButton());
    EXPECT_EQ(cancels, 1);
}

TEST_F(QuitDialogTest, ButtonsSitOnTheDialogsBottomCorners) {
    auto d = open();
    const eng::Rectangle ok = d->okButton()->getBounds(nullptr);
    const eng::Rectangle cancel = d->cancelButton()->getBounds(nullptr);
    const auto dialog = Asset::getTexture("QuitDialog");
    const float left = (480 - dialog->width()) / 2, top = (800 - dialog->height()) / 2;
    EXPECT_FLOAT_EQ(ok.x, left);
    EXPECT_FLOAT_EQ(ok.y + ok.height, top + dialog->height());
    EXPECT_FLOAT_EQ(cancel.x + cancel.width, left + dialog->width());
    EXPECT_FLOAT_EQ(cancel.y + cancel.height, top + dialog->height());
}

}  // namespace
