/*
 * Advances one animated value through one segment, by constant speed, ease-in, ease-out or both. A
 * setter loads the segment, then each process() call first uses up the delay, makes one step and
 * adds gravity. It returns true only when a finishing segment arrives; any other arrival just sets
 * isEnd, and a segment with isNoEnd does not arrive at all. Setters leave some fields as they are
 * (setEaseIN does not touch isNoEnd), so they need a fresh Elm.
 */
#include "effect/Elm.h"

#include <algorithm>

void Elm::setNoEase(double start, double target, double speed, double thresholdValue, bool finishing, bool noEnd) {
    transitions = TRANSITION_NONE;
    val = start;
    targetVal = target;
    // Turns a positive speed towards a lower target: 0 to -10 at speed 2 steps by -2.
    addVal = (target - start < 0 && speed > 0) ? -speed : speed;
    threshold = thresholdValue;
    isFlag = finishing;
    isNoEnd = noEnd;
}

void Elm::setEaseIN(double start, double target, double maxStep, double thresholdValue, double frictionValue,
                    bool finishing) {
    transitions = TRANSITION_EASE_IN;
    val = start;
    targetVal = target;
    maxAddVal = maxStep;
    // A threshold of 0 means keeping the member's own value, not an exact arrival.
    if (thresholdValue != 0) threshold = thresholdValue;
    friction = frictionValue;
    isFlag = finishing;
    if (target < start) {
        higherEnd = false;
        minus = true;
        maxAddVal = -maxAddVal;
        // Lets stepEaseIn use one formula both ways: from 1 to 0 with 0.01, arrival is at 0 -
        // (-0.01), so at 0.01 or below.
        threshold = -threshold;
    }
}

void Elm::setEaseOUT(double start, double target, double acceleration, double maxSpeed, bool finishing,
                     bool noEnd) {
    transitions = TRANSITION_EASE_OUT;
    val = start;
    targetVal = target;
    addVal = acceleration;
    maxAddVal = maxSpeed;
    noLimit = maxSpeed == 0;
    isFlag = finishing;
    isNoEnd = noEnd;
    if (target < start) {
        minus = true;
        maxAddVal = -maxAddVal;
    }
}

// No sign is flipped here, because stepEaseInOut picks its direction anew each step from the
// remaining distance.
void Elm::setEaseINOUT(double start, double target, double acceleration, double maxSpeed, double thresholdValue,
                       double frictionValue, bool finishing, bool noEnd) {
    transitions = TRANSITION_EASE_IN_OUT;
    val = start;
    targetVal = target;
    addVal = acceleration;
    maxAddVal = maxSpeed;
    noLimit = maxSpeed == 0;
    threshold = thresholdValue;
    friction = frictionValue;
    isFlag = finishing;
    isNoEnd = noEnd;
}

void Elm::setGravity(double g, double factor) {
    gravity = g;
    gravityVal = factor;
    isGravity = true;
}

bool Elm::process() {
    if (delay > 0) {
        --delay;
        return false;
    }
    bool finished = false;
    switch (transitions) {
        case TRANSITION_NONE: finished = stepNone(); break;
        case TRANSITION_EASE_OUT: finished = stepEaseOut(); break;
        case TRANSITION_EASE_IN: finished = stepEaseIn(); break;
        case TRANSITION_EASE_IN_OUT: finished = stepEaseInOut(); break;
        default: break;
    }
    // Adds the same amount each step, so the drift does not accelerate. It comes after the arrival
    // test and counts only in the next one.
    if (isGravity) val += gravity * gravityVal;
    return finished;
}

// A finishing segment reports its end and stays open (its particle goes);
// any other segment closes.
bool Elm::reachEnd() {
    if (isFlag) return true;
    isEnd = true;
    return false;
}

bool Elm::stepNone() {
    val += addVal;
    if (isNoEnd) return false;
    // A speed of 0 takes the second test and would arrive at once when start equals target, so
    // segments moved by gravity alone need isNoEnd.
    const bool arrived = addVal > 0 ? val >= targetVal - threshold : val <= targetVal + threshold;
    if (!arrived) return false;
    val = targetVal;
    return reachEnd();
}

bool Elm::stepEaseIn() {
    double step = (targetVal - val) * (1 - friction);
    // maxAddVal and threshold are negated for a decreasing segment.
    step = minus ? std::max(step, maxAddVal) : std::min(step, maxAddVal);
    val += step;
    if (isNoEnd) return false;
    const bool arrived = higherEnd ? val >= targetVal - threshold : val <= targetVal - threshold;
    // The value is not set to the target on arrival; it stays within the threshold of it.
    return arrived ? reachEnd() : false;
}

bool Elm::stepEaseOut() {
    values1 += addVal;
    // The limit (+max when increasing, -max when decreasing) caps from above only.
    if (!noLimit && values1 > maxAddVal) values1 = maxAddVal;
    val += values1;
    if (isNoEnd) return false;
    const bool arrived = minus ? val <= targetVal : val >= targetVal;
    if (!arrived) return false;
    val = targetVal;
    return reachEnd();
}

bool Elm::stepEaseInOut() {
    const double d = (targetVal - val) * (1 - friction);
    bool arrived = false;
    if (d > 0) {
        values1 += addVal;
        if (!noLimit) values1 = std::min(values1, maxAddVal);
        // The remaining distance acts as the brake: with friction 0.9 and a limit of 10, slowing
        // begins once less than 100 is left.
        values1 = std::min(values1, d);
        val += values1;
        // Without a speed limit this segment does not arrive.
        arrived = !noLimit && val > targetVal - threshold;
    } else {
        values1 -= addVal;
        if (!noLimit) values1 = std::max(values1, -maxAddVal);
        values1 = std::max(values1, d);
        val += values1;
        arrived = !noLimit && val < targetVal + threshold;
    }
    if (!arrived || isNoEnd) return false;
    val = targetVal;
    return reachEnd();
}
