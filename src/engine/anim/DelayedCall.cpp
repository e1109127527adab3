#include "engine/anim/DelayedCall.h"

#include <algorithm>
#include <utility>

namespace eng {

DelayedCall::DelayedCall(std::function<void()> fn, double delay, const void* owner)
    : fn_(std::move(fn)), delay_(std::max(0.0, delay)), owner_(owner) {}  // a NaN delay gives 0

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
