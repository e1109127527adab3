#pragma once
// A timer that fires between frames, once or repeatedly, after delays in
// seconds of the host's clock.
//
// The host calls Timer::advanceAll(now) once per frame with its clock time; a
// started timer fires at the first call whose time has reached one delay after
// its start (or after its previous firing), with a tolerance of a microsecond
// so that frame times summed from 1/30 s steps meet the delays they should.
// A call that covers several delays fires the timer once for each of them, up
// to MAX_CATCH_UP times; beyond that (the host stalled) the missed firings are
// skipped and the next one comes a delay after that call. A delay of 0 or less
// fires once per call. If the clock goes back (a new host starts its clock at
// 0), running timers keep the time they had left.
//
// Timers may be made, started, stopped, reset or destroyed from inside any
// timer's callback, their own included. A timer made or started inside a
// callback fires first in a later call. A Timer is neither copied nor moved:
// keep it as a member or behind a pointer.

#include <cstddef>
#include <functional>

namespace eng {

class Timer {
public:
    // repeatCount: the number of firings, 0 = without end.
    explicit Timer(double delaySeconds, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Called at each firing with the firing's number (1, 2, ...).
    std::function<void(int count)> onTimer;
    // Called after the firing that reaches the repeat count.
    std::function<void()> onComplete;
    void setOnTimer(std::function<void()> fn);

    // Starts counting one delay from the clock's current time (the time of the
    // last advanceAll). Starting a running timer changes nothing; starting a timer
    // that has completed begins a new run from a count of 0.
    void start();
    // Stops the timer, keeping its count.
    void stop();
    // Stops the timer and sets its count back to 0.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    // Takes effect from the next firing on.
    void setDelay(double seconds) { delay_ = seconds; }
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count) { repeatCount_ = count < 0 ? 0 : count; }

    // Fires every running timer that is due at `nowSeconds` (host clock time).
    static void advanceAll(double nowSeconds);
    // The time given to the last advanceAll (0 before the first).
    static double now();

    static constexpr int MAX_CATCH_UP = 10;

private:
    void fireDue(std::size_t slot);
    bool completed() const { return repeatCount_ > 0 && count_ >= repeatCount_; }

    double delay_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    bool awaitingClock_ = false;  // started before the host's clock was first seen
    double due_ = 0;              // clock time of the next firing
};

}  // namespace eng
