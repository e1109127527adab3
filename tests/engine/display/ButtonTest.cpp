// Buttons pressed through the host's touches: the pressed look, triggering on
// a release inside only, moving out and back, disabled buttons.

#include "RenderFixture.h"

#include "engine/display/Button.h"

namespace {

using namespace display_test;

eng::TexturePtr solid(std::uint32_t argb) { return eng::Texture::fromData(eng::TextureData::solid(80, 40, argb)); }

struct ButtonScene : RenderScene {
    ButtonScene(eng::TexturePtr down) {
        button = std::make_shared<eng::Button>(solid(0xFFFF0000), "", std::move(down));
        button->setPosition(100, 100);
        holder->addChild(button);
        root->addChild(holder);
        holder->addEventListener(eng::EventType::TRIGGERED, [this](eng::Event& e) {
            if (e.target() == button.get()) ++triggered;
        });
    }
    std::shared_ptr<eng::Sprite> holder = std::make_shared<eng::Sprite>();
    std::shared_ptr<eng::Button> button;
    int triggered = 0;  // seen by the parent: the event bubbles
};

TEST(Button, ShowsTheDownTextureWhilePressedAndTriggersOnReleaseInside) {
    ButtonScene s(solid(0xFF0000FF));
    s.render();
    EXPECT_EQ(s.pixel(140, 120), 0xFF0000u);

    s.host.touchDown(140, 120);
    s.render();
    EXPECT_TRUE(s.button->isDown());
    EXPECT_EQ(s.pixel(140, 120), 0x0000FFu);

    s.host.touchMove(300, 300);  // out: released look, no trigger yet
    s.render();
    EXPECT_FALSE(s.button->isDown());
    EXPECT_EQ(s.pixel(140, 120), 0xFF0000u);
    s.host.touchMove(110, 105);  // back in: pressed again
    EXPECT_TRUE(s.button->isDown());
    EXPECT_EQ(s.triggered, 0);

    s.host.touchUp(110, 105);
    EXPECT_EQ(s.triggered, 1);
    EXPECT_FALSE(s.button->isDown());

    // A release outside does not trigger.
    s.host.touchDown(140, 120);
    s.host.touchUp(179.5f, 145);
    EXPECT_EQ(s.triggered, 1);
    // Nor does a touch that began elsewhere and ends on the button.
    s.host.touchDown(20, 20);
    s.host.touchUp(140, 120);
    EXPECT_EQ(s.triggered, 1);
}

TEST(Button, APressTheBackgroundTakesAwayNeverTriggers) {
    ButtonScene s(solid(0xFF0000FF));
    s.host.touchDown(140, 120);
    ASSERT_TRUE(s.button->isDown());
    auto pushAndRun = [&](std::initializer_list<Uint32> types) {
        for (Uint32 type : types) {
            SDL_Event e{};
            e.type = type;
            SDL_PushEvent(&e);
        }
        s.host.advance(1);
    };
    pushAndRun({SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND});
    EXPECT_FALSE(s.button->isDown());
    pushAndRun({SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND});
    s.host.touchUp(140, 120);  // the finger that was down lifts after the return
    EXPECT_EQ(s.triggered, 0);
    s.host.touchDown(140, 120);
    s.host.touchUp(140, 120);
    EXPECT_EQ(s.triggered, 1) << "the next press works";
}

TEST(Button, WithoutDownTextureShrinksAboutItsCentreWhilePressed) {
    ButtonScene s(nullptr);
    s.host.touchDown(140, 120);
    s.render();
    EXPECT_EQ(s.pixel(140, 120), 0xFF0000u);  // the centre stays
    EXPECT_EQ(s.pixel(102, 101), 0x000000u);  // the corner shrank away (4 px by 2 px at 0.9)
    EXPECT_EQ(s.pixel(105, 103), 0xFF0000u);
    // The area does not shrink with the look: a release near the edge still triggers.
    s.host.touchUp(101, 101);
    EXPECT_EQ(s.triggered, 1);
    s.render();
    EXPECT_EQ(s.pixel(101, 101), 0xFF0000u);
}

TEST(Button, DisabledTakesNoPressesAndShowsHalfOpacity) {
    ButtonScene s(solid(0xFF0000FF));
    s.button->setEnabled(false);
    s.host.touchDown(140, 120);
    s.render();
    EXPECT_FALSE(s.button->isDown());
    EXPECT_NEAR(red(s.pixel(140, 120)), 128, 2);
    EXPECT_EQ(blue(s.pixel(140, 120)), 0);
    s.host.touchUp(140, 120);
    EXPECT_EQ(s.triggered, 0);

    s.button->setEnabled(true);
    s.host.touchDown(140, 120);
    s.host.touchUp(140, 120);
    EXPECT_EQ(s.triggered, 1);
}

TEST(Button, LabelIsCentredOverTheButton) {
    eng::Button button(solid(0xFFFF0000), "OK");
    EXPECT_EQ(button.text(), "OK");
    const eng::Rectangle tb = button.label().textBounds();
    EXPECT_NEAR(tb.x, 80 - tb.right(), 1.0f);
    EXPECT_NEAR(tb.y, 40 - tb.bottom(), 1.0f);
    EXPECT_FALSE(button.label().touchable);
}

}  // namespace
