#pragma once
// One background particle: a drifting cloud, a falling, swaying snowflake or
// a still sweets cloud, drawn from the "back_obj" atlas of the background set.
// A snowflake sways by the effect clock: after SWAY_DELAY seconds, x eases in
// and out to x + the amplitude over the sway time and back, again and again
// (its maker's SnowFall moves the flakes).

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

    // Picks the picture, the start place over an area w x h (pixels) and a
    // snowflake's sway.
    void make(unsigned kind, double w, double h);
    // Seconds of one way of the sway, where it starts and how far it goes (pixels).
    double swayTime() const { return swayTime_; }
    float swayFrom() const { return swayFrom_; }
    float swayAmplitude() const { return swayBy_; }
    // One frame of drift on a stage of width x height; a cloud gone past the
    // left edge comes back beyond the right one, a flake past the bottom goes
    // back to the top. Gives false.
    bool process(double stageWidth, double stageHeight);
    // Removes and releases the picture.
    void destroy();

private:
    float swayFrom_ = 0, swayBy_ = 0;  // pixels
    double swayTime_ = 0;              // seconds of one way
};
