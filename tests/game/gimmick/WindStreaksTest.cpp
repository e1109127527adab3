// The wind's streak pass against the three tweens a streak it stands for:
// the same place, alpha and frame of leaving, to the float, frame by frame.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "gimmick/WindStreaks.h"

namespace {

struct Timing {
    double crossing, fadeIn, fadeOut;
};

std::shared_ptr<eng::Image> streakIn(eng::Sprite& parent) {
    auto s = std::make_shared<eng::Image>(nullptr);
    s->setPosition(12.5f, 0);
    s->alpha = 0;
    parent.addChild(s);
    return s;
}

TEST(WindStreaks, MoveAsTheirThreeTweensDid) {
    const Timing timings[] = {
        {0.6, 0.03 + 0.2, 0.03 + 0.25},  // the fades overlap
        {0.6, 0.03, 0.03},               // apart
        {1.0 / 3, 0.3, 0.0166},          // fade-out shorter than a frame
        {2.0, 1.0, 1.0},                 // meeting on a frame boundary
        {0.4, 0.4, 0.4},                 // both fades the whole way
    };
    for (const Timing& t : timings) {
        SCOPED_TRACE(t.crossing);
        eng::Sprite oldParent, newParent;
        auto old = streakIn(oldParent), now = streakIn(newParent);
        auto clock = std::make_shared<eng::Juggler>(), passClock = std::make_shared<eng::Juggler>();

        auto move = eng::Tween::create(old.get(), t.crossing, eng::Transition::Linear);
        move->moveTo(12.5f, 300.f);
        move->onComplete = [&] { old->removeFromParent(true); };
        auto fadeIn = eng::Tween::create(old.get(), t.fadeIn, eng::Transition::EaseIn);
        fadeIn->fadeTo(0.8f);
        auto fadeOut = eng::Tween::create(old.get(), t.fadeOut, eng::Transition::EaseOut);
        fadeOut->fadeTo(0).setDelay(t.crossing - t.fadeOut);
        clock->add(move);
        clock->add(fadeIn);
        clock->add(fadeOut);

        auto pass = std::make_shared<WindStreaks>();
        pass->add(now, 300.f, 0.8f, t.crossing, t.fadeIn, t.fadeOut);
        passClock->add(pass);

        for (int frame = 0; frame < 90; ++frame) {
            SCOPED_TRACE(frame);
            clock->advanceTime(1.0 / 30);
            passClock->advanceTime(1.0 / 30);
            ASSERT_EQ(old->parent() != nullptr, now->parent() != nullptr);
            if (!old->parent()) break;
            EXPECT_EQ(old->x, now->x);
            EXPECT_EQ(old->y, now->y);
            EXPECT_EQ(old->alpha, now->alpha);
        }
        EXPECT_EQ(now->parent(), nullptr);
        EXPECT_EQ(pass->size(), 0u);
        // Stopped (its wind gone), the pass leaves its clock.
        pass->stop();
        passClock->advanceTime(1.0 / 30);
        EXPECT_FALSE(passClock->contains(pass.get()));
    }
}

}  // namespace
