#include "maker/SnowFall.h"

#include "engine/anim/Transitions.h"

void SnowFall::take(const std::vector<std::shared_ptr<BackObj>>& particles) {
    flakes_.clear();
    clock_ = 0;
    for (const auto& p : particles) {
        if (!p || p->type != BackObj::SNOW || !p->image) continue;
        // A flake made with no sway time only falls.
        const bool sways = p->swayTime() > 0;
        flakes_.push_back({p->image.get(), sways ? p->swayTime() : 1, sways ? p->swayFrom() : p->image->x,
                           sways ? p->swayAmplitude() : 0, static_cast<float>(p->moveY)});
    }
}

void SnowFall::frame(double seconds, double stageHeight) {
    bool swaying = false;
    double t = 0;
    if (seconds > 0) {
        clock_ += seconds;
        t = clock_ - BackObj::SWAY_DELAY;
        swaying = t > 0;  // the delay ends when time moves past it
    }
    for (const Flake& f : flakes_) {
        eng::Image& image = *f.image;
        if (swaying) {
            // Out on even turns, back on odd ones; the ratio stays in [0, 1],
            // where the ease in and out gives exactly 0 and 1 at the ends.
            // Both sides of each choice are worked out and one is picked by
            // index: the flakes' turns and halves follow no pattern a branch
            // could guess.
            const double turns = t / f.swayTime;
            const auto turn = static_cast<long long>(turns);
            const double part = turns - static_cast<double>(turn);
            const double ratios[2] = {part, 1 - part};
            const double ratio = ratios[turn & 1];
            const double halves[2] = {0.5 * eng::Transitions::easeIn(ratio * 2),
                                      0.5 * eng::Transitions::easeOut(ratio * 2 - 1) + 0.5};
            const double eased = halves[ratio < 0.5 ? 0 : 1];
            image.x = static_cast<float>(f.swayFrom + static_cast<double>(f.swayBy) * eased);
        }
        image.y += f.fall;
        if (image.y >= stageHeight) image.y = 0;
    }
}
