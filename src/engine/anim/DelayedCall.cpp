#include "engine/anim/DelayedCall.h"

#include <utility>

namespace eng {

DelayedCall::DelayedCall(std::function<void()> fn, double delay, const void* owner)
    : fn_(std::move(fn)), delay_(delay), owner_(owner) {}

void DelayedCall::advanceTime(double seconds) {
    if (done_) return;
    current_ += seconds;
    if (current_ >= delay_) {
        done_ = true;
        auto fn = std::move(fn_);
        fn_ = nullptr;
        if (fn) fn();
    }
}

}  // namespace eng
