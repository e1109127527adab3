#include "engine/anim/Timer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

namespace {

constexpr double TOLERANCE = 1e-6;

// Every timer that exists, in order of making. Slots of timers destroyed while a
// call of advanceAll walks the list are nulled and compacted afterwards.
struct Registry {
    std::vector<Timer*> timers;
    int advancing = 0;
    double now = 0;
    bool clockSeen = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Timer::Timer(double delaySeconds, int repeatCount)
    : delay_(delaySeconds), repeatCount_(repeatCount < 0 ? 0 : repeatCount) {
    registry().timers.push_back(this);
}

Timer::~Timer() {
    Registry& r = registry();
    if (r.advancing) std::replace(r.timers.begin(), r.timers.end(), this, static_cast<Timer*>(nullptr));
    else r.timers.erase(std::remove(r.timers.begin(), r.timers.end(), this), r.timers.end());
}

void Timer::setOnTimer(std::function<void()> fn) {
    if (fn) onTimer = [f = std::move(fn)](int) { f(); };
    else onTimer = nullptr;
}

void Timer::start() {
    if (running_) return;
    if (completed()) count_ = 0;
    running_ = true;
    const Registry& r = registry();
    awaitingClock_ = !r.clockSeen;
    due_ = r.now + std::max(0.0, delay_);
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
    running_ = false;
    count_ = 0;
}

double Timer::now() { return registry().now; }

void Timer::advanceAll(double nowSeconds) {
    Registry& r = registry();
    if (r.clockSeen && nowSeconds < r.now) {
        // The host's clock started anew: running timers keep the time they had left.
        const double shift = nowSeconds - r.now;
        for (Timer* t : r.timers)
            if (t) t->due_ += shift;
    }
    r.now = nowSeconds;
    r.clockSeen = true;
    ++r.advancing;
    const std::size_t n = r.timers.size();  // timers made now wait for the next call
    for (std::size_t i = 0; i < n && i < r.timers.size(); ++i)
        if (Timer* t = r.timers[i]) t->fireDue(i);
    --r.advancing;
    if (!r.advancing) r.timers.erase(std::remove(r.timers.begin(), r.timers.end(), nullptr), r.timers.end());
}

void Timer::fireDue(std::size_t slot) {
    if (!running_) return;
    const Registry& r = registry();
    if (awaitingClock_) {
        awaitingClock_ = false;
        due_ = r.now + std::max(0.0, delay_);
    }
    for (int fired = 0; running_ && r.now + TOLERANCE >= due_; ++fired) {
        if (fired == MAX_CATCH_UP) {
            due_ = r.now + std::max(0.0, delay_);
            return;
        }
        ++count_;
        // A delay of 0 or less would be due again at once: next call.
        due_ = delay_ > 0 ? due_ + delay_ : r.now + TOLERANCE * 2;
        const bool last = completed();
        if (last) running_ = false;
        const int count = count_;
        if (auto fn = onTimer) {  // a copy: the callback may replace it or destroy the timer
            fn(count);
            if (r.timers[slot] != this) return;  // destroyed inside its callback
        }
        if (last) {
            if (auto done = onComplete) done();
            return;
        }
    }
}

}  // namespace eng
