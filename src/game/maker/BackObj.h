#pragma once
// One background particle: a drifting cloud, a falling, swaying snowflake or
// a still sweets cloud, drawn from the "back_obj" atlas of the background set.
// A snowflake's sway is worked out from the time of the effect clock that its
// maker passes on each frame: after half a second, x eases in and out to x +
// the amplitude over the sway time and back, again and again.

#include "engine/display/Image.h"

class BackObj {
public:
    static constexpr unsigned CLOUD = 0;
    static constexpr unsigned SNOW = 1;
    static constexpr unsigned SWEETS_CLOUD = 2;

    unsigned type = CLOUD;
    eng::ImagePtr image;  // null when the atlas lacks the picture
    double moveX = 0, moveY = 0;  // pixels per frame
    static constexpr double SWAY_DELAY = 0.5;  // seconds before a flake starts to sway

    // Picks the picture and the start place over an area w x h (pixels); a
    // snowflake's sway starts with it.
    void make(unsigned kind, double w, double h);
    // Moves a snowflake's sway on by `seconds` of the effect clock.
    void sway(double seconds);
    // Seconds of one way of the sway, and how far it goes (pixels).
    double swayTime() const { return swayTime_; }
    float swayAmplitude() const { return swayBy_; }
    // One frame of drift on a stage of width x height; a cloud gone past the
    // left edge comes back beyond the right one, a flake past the bottom goes
    // back to the top. Gives false.
    bool process(double stageWidth, double stageHeight);
    // One frame of both: the sway moved on by `seconds`, then the drift (the
    // per-frame pass of the maker, in one call a particle).
    void frame(double seconds, double stageWidth, double stageHeight);
    // Removes and releases the picture.
    void destroy();

private:
    float swayFrom_ = 0, swayBy_ = 0;  // pixels
    double swayTime_ = 0;              // seconds of one way
    double swayClock_ = 0;             // seconds swayed so far, the delay included
};
