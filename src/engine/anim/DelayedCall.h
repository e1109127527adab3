#pragma once
// Calls a function once after a delay in seconds of the clock it runs on.

#include <functional>

#include "engine/anim/Animatable.h"

namespace eng {

class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> fn, double delay, const void* owner = nullptr);

    void advanceTime(double seconds) override;
    bool isComplete() const override { return done_; }
    const void* target() const override { return owner_; }

    double delay() const { return delay_; }
    double currentTime() const { return current_; }

private:
    std::function<void()> fn_;
    double delay_;
    double current_ = 0;
    const void* owner_;
    bool done_ = false;
};

}  // namespace eng
