#pragma once
// The background's snowflakes moved by one tight pass a frame: the flakes'
// sway and fall kept side by side in arrays, so that a frame works out the
// sway of several flakes at once and writes only each picture's x and y. The
// motion is each flake's own, to the float: after BackObj::SWAY_DELAY seconds
// of the effect clock, x eases in and out to x + the amplitude over the sway
// time and back, again and again; y falls by the flake's pace every frame and
// starts again at the top once past the bottom.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/Image.h"
#include "maker/BackObj.h"

class SnowFall {
public:
    // Takes the snowflakes among `particles` (those with a picture), all
    // starting their sway now. The particles hold the pictures: they must
    // stay until clear(). Nothing but this pass may move the pictures.
    void take(const std::vector<std::shared_ptr<BackObj>>& particles);
    void clear();
    std::size_t size() const { return images_.size(); }

    // One frame of every flake: the sway moved on by `seconds` of the effect
    // clock (none for 0 or less), then the fall on a stage `stageHeight`
    // pixels high.
    void frame(double seconds, double stageHeight);

private:
    // Every flake's x at `t` seconds of sway after the delay (t > 0).
    void sway(double t);

    // One entry a flake in each.
    std::vector<eng::Image*> images_;
    std::vector<double> swayTime_;         // seconds of one way
    std::vector<double> swayFrom_, swayBy_;  // pixels
    std::vector<float> x_, y_, fall_;      // pixels, and pixels per frame
    // Seconds swayed so far, the delay included: one for all, as they all
    // start together and move on by the same times.
    double clock_ = 0;
};
