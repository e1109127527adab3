#include "maker/SnowFall.h"

#include "engine/anim/Transitions.h"

// This file is built without floating-point traps assumed (-fno-trapping-math),
// which lets the compiler work out the sway of several flakes at once; the
// results are the same, to the bit.

void SnowFall::take(const std::vector<std::shared_ptr<BackObj>>& particles) {
    clear();
    for (const auto& p : particles) {
        if (!p || p->type != BackObj::SNOW || !p->image) continue;
        // A flake made with no sway time only falls.
        const bool sways = p->swayTime() > 0;
        images_.push_back(p->image.get());
        swayTime_.push_back(sways ? p->swayTime() : 1);
        swayFrom_.push_back(sways ? p->swayFrom() : p->image->x);
        swayBy_.push_back(sways ? p->swayAmplitude() : 0);
        x_.push_back(p->image->x);
        y_.push_back(p->image->y);
        fall_.push_back(static_cast<float>(p->moveY));
    }
}

void SnowFall::clear() {
    for (auto* v : {&swayTime_, &swayFrom_, &swayBy_}) v->clear();
    for (auto* v : {&x_, &y_, &fall_}) v->clear();
    images_.clear();
    clock_ = 0;
}

void SnowFall::sway(double t) {
    // Whole numbers by adding and taking away 2^52, exact below 2^52 turns
    // (t below 2^52 seconds, some 140 million years of play).
    constexpr double WHOLE = 4503599627370496.0;
    const std::size_t n = images_.size();
    const double* swayTime = swayTime_.data();
    const double* from = swayFrom_.data();
    const double* by = swayBy_.data();
    float* x = x_.data();
    for (std::size_t i = 0; i < n; ++i) {
        const double turns = t / swayTime[i];
        const double nearest = (turns + WHOLE) - WHOLE;
        const double below = nearest - 1;
        const double whole = nearest > turns ? below : nearest;  // the turns done
        const double part = turns - whole;
        // Out on even turns, back on odd ones: half of an odd number is not whole.
        const double half = whole * 0.5;
        const double back = 1 - part;
        const double ratio = (half + WHOLE) - WHOLE != half ? back : part;
        // The ease in and out, whose ends give exactly 0 and 1.
        const double in = 0.5 * eng::Transitions::easeIn(ratio * 2);
        const double out = 0.5 * eng::Transitions::easeOut(ratio * 2 - 1) + 0.5;
        const double eased = ratio < 0.5 ? in : out;
        x[i] = static_cast<float>(from[i] + by[i] * eased);
    }
}

void SnowFall::frame(double seconds, double stageHeight) {
    if (seconds > 0) {
        clock_ += seconds;
        const double t = clock_ - BackObj::SWAY_DELAY;
        if (t > 0) sway(t);  // the delay ends when time moves past it
    }
    const std::size_t n = images_.size();
    float* y = y_.data();
    const float* fall = fall_.data();
    for (std::size_t i = 0; i < n; ++i) {  // the fall of several flakes at once, then the pictures
        const float fallen = y[i] + fall[i];
        y[i] = fallen >= stageHeight ? 0 : fallen;
    }
    for (std::size_t i = 0; i < n; ++i) {
        images_[i]->x = x_[i];
        images_[i]->y = y[i];
    }
}
