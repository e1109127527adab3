/*
 * Plays a firework as a stack of centred ring pictures, each with a fade-in tween chained to a
 * fade-out tween on the global juggler. The constructor sets everything going; the fade-out of one
 * chosen ring calls finish(), which clears the rings and then runs callBack. The tweens are made
 * on raw ring pointers, so finish() and the destructor both take them off the clock before the
 * rings are let go.
 */
#include "effect/FireWorks.h"

#include <string>

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"

namespace {
constexpr double KIND2_DELAYS[] = {0, 0.05, 0.08, 0.09, 0.02, 0.05, 0.1, 0.09};
constexpr double RING_STEP = 0.2;  // seconds more of fade-in for each later ring
constexpr double FADE_OUT = 1;     // seconds
}  // namespace

unsigned FireWorks::ringCount(unsigned kind) { return kind == 2 ? 8 : kind == 4 ? 5 : 4; }

unsigned FireWorks::completingRing(unsigned kind) { return kind == 2 ? 6 : ringCount(kind) - 1; }

double FireWorks::ringDelay(unsigned kind, unsigned ring) {
    return kind == 2 && ring < std::size(KIND2_DELAYS) ? KIND2_DELAYS[ring] : 0;
}

FireWorks::FireWorks(double px, double py, double scale, unsigned kind) {
    setPosition(static_cast<float>(px), static_cast<float>(py));
    setScale(static_cast<float>(scale));
    touchable = false;
    // A kind outside 1 to 4 is replaced by a draw: 0.6 * 4 = 2.4 is cut to 2 and gives kind 3.
    kind_ = kind >= 1 && kind <= maxAsset ? kind : static_cast<unsigned>(eng::Random::next() * maxAsset) + 1;

    eng::Juggler& clock = Manager::globalJuggler();
    const unsigned n = ringCount(kind_);
    for (unsigned i = 0; i < n; ++i) {
        auto ring = std::make_shared<eng::Image>(
            Asset::getTexture(std::string(bmdName) + std::to_string(kind_) + "_" + std::to_string(i + 1)));
        ring->pivotX = ring->localWidth() / 2;
        ring->pivotY = ring->localHeight() / 2;
        ring->alpha = 0;
        ring->touchable = false;
        addChild(ring);
        imgArr.push_back(ring);

        auto fadeIn = eng::Tween::create(ring.get(), RING_STEP * i, eng::Transition::EaseIn);
        fadeIn->fadeTo(1).scaleTo(1.05f).setDelay(ringDelay(kind_, i));
        auto fadeOut = eng::Tween::create(ring.get(), FADE_OUT, eng::Transition::EaseOut);
        fadeOut->fadeTo(0).scaleTo(1.1f);
        if (i == completingRing(kind_)) fadeOut->onComplete = [this] { finish(); };
        // Just the fade-in goes on the clock; the fade-out follows it through the chain.
        fadeIn->setNextTween(fadeOut);
        clock.add(fadeIn);
    }
}

FireWorks::~FireWorks() {
    // Rings still on the clock go with their pictures.
    for (auto& ring : imgArr) Manager::globalJuggler().removeTweens(ring.get());
}

void FireWorks::finish() {
    if (finished_) return;
    finished_ = true;
    eng::Juggler& clock = Manager::globalJuggler();
    for (auto it = imgArr.rbegin(); it != imgArr.rend(); ++it) {
        clock.removeTweens(it->get());
        removeChild(it->get(), true);
    }
    imgArr.clear();
    // Runs a copy, because the action may free this firework and callBack with it.
    if (auto done = callBack) done();
}
