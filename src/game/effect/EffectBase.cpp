/*
 * Drives an image's properties from queues of eased segments. The setters append segments to the
 * queue of a category, and process then steps the first open segment of each queue and writes its
 * value into the image. A finishing segment raises a flag that is not lowered again here. An empty
 * queue writes nothing, so a value set directly on the image stays.
 */
#include "effect/EffectBase.h"

#include <numbers>

EffectBase::EffectBase(eng::TexturePtr texture, double px, double py) : eng::Image(std::move(texture)) {
    pivotX = localWidth() / 2;
    pivotY = localHeight() / 2;
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    touchable = false;
}

std::vector<Elm>& EffectBase::chain(unsigned category) {
    switch (category) {
        case Elm::X: return elmX;
        case Elm::Y: return elmY;
        case Elm::SCALE: return elmScale;
        case Elm::SCALEX: return elmScaleX;
        case Elm::SCALEY: return elmScaleY;
        case Elm::ROTATION: return elmRotation;
        default: return elmAlpha;
    }
}

Elm& EffectBase::append(unsigned category) {
    // The returned reference holds only until the next append to the same chain, which may move
    // the vector's storage.
    std::vector<Elm>& elms = chain(category);
    elms.emplace_back();
    elms.back().category = category;
    currentCategory = category;
    return elms.back();
}

void EffectBase::setNoEase(unsigned category, double start, double target, double speed, double threshold,
                           bool finishing, bool noEnd) {
    append(category).setNoEase(start, target, speed, threshold, finishing, noEnd);
}

void EffectBase::setEaseIN(unsigned category, double start, double target, double maxStep, double threshold,
                           double friction, bool finishing) {
    append(category).setEaseIN(start, target, maxStep, threshold, friction, finishing);
}

void EffectBase::setEaseOUT(unsigned category, double start, double target, double acceleration, double maxSpeed,
                            bool finishing, bool noEnd) {
    append(category).setEaseOUT(start, target, acceleration, maxSpeed, finishing, noEnd);
}

void EffectBase::setEaseINOUT(unsigned category, double start, double target, double acceleration,
                              double maxSpeed, double threshold, double friction, bool finishing, bool noEnd) {
    append(category).setEaseINOUT(start, target, acceleration, maxSpeed, threshold, friction, finishing, noEnd);
}

// Needs a segment in the current chain, since back() on an empty vector is undefined; call it
// before another setter changes the category.
Elm& EffectBase::getElm() { return chain(currentCategory).back(); }

void EffectBase::setDelayALL(unsigned steps) {
    delay = steps;
    if (steps != 0) visible = false;
}

bool EffectBase::process() {
    if (delay > 0) {
        // The step that brings the delay to 0 also runs: a delay of 3 skips two calls and moves in
        // the third, and a delay of 1 skips none.
        --delay;
        if (delay > 0) return false;
        visible = true;
    }
    checkElm(elmX);
    checkElm(elmY);
    checkElm(elmRotation);
    // SCALE sets both axes, so it runs before SCALEX and SCALEY, which can then override one.
    checkElm(elmScale);
    checkElm(elmScaleX);
    checkElm(elmScaleY);
    checkElm(elmAlpha);
    return flag;
}

// Steps the first open segment of a chain, writes its value and, when it
// ended, hands the value on to the next segment as its start.
void EffectBase::checkElm(std::vector<Elm>& elms) {
    for (std::size_t i = 0; i < elms.size(); ++i) {
        Elm& e = elms[i];
        if (e.isEnd) continue;
        if (e.process()) flag = true;
        write(e.category, e.val);
        // The next segment goes on from the value really reached, replacing its own start, so the
        // property doesn't jump; it first steps in the next call.
        if (e.isEnd && i + 1 < elms.size()) elms[i + 1].val = e.val;
        return;
    }
}

void EffectBase::write(unsigned category, double value) {
    const auto v = static_cast<float>(value);
    switch (category) {
        case Elm::X: x = v; break;
        case Elm::Y: y = v; break;
        case Elm::SCALE: scaleX = scaleY = v; break;
        case Elm::SCALEX: scaleX = v; break;
        case Elm::SCALEY: scaleY = v; break;
        case Elm::ROTATION: rotation = static_cast<float>(value * std::numbers::pi / 180); break;
        case Elm::ALPHA: alpha = v; break;
        default: break;
    }
}
