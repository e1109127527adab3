#include "engine/anim/DelayedCall.h"

#include <algorithm>
#include <utility>

namespace eng {

DelayedCall::DelayedCall(std::function<void()> fn, double delay, const void* owner)
    : fn_(std::move(fn)), delay_(std::max(0.0, delay)), owner_(owner) {  // a NaN delay gives 0
    countTarget(owner_);
}

void DelayedCall::advanceTime(double seconds) {
    if (done_) return;
    current_ += seconds;
    // A nanosecond short counts as reached: frame times summed from 1/30 s
    // steps fall short of the delays they should meet by a few ulps.
    if (current_ + 1e-9 >= delay_) {
        done_ = true;
        auto fn = std::move(fn_);
        fn_ = nullptr;
        if (fn) fn();
    }
}

}  // namespace eng
