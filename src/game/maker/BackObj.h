#pragma once
// One background particle: a drifting cloud, a falling, swaying snowflake or
// a still sweets cloud, drawn from the "back_obj" atlas of the background set.

#include "engine/display/Image.h"

class BackObj {
public:
    static constexpr unsigned CLOUD = 0;
    static constexpr unsigned SNOW = 1;
    static constexpr unsigned SWEETS_CLOUD = 2;

    unsigned type = CLOUD;
    eng::ImagePtr image;  // null when the atlas lacks the picture
    double moveX = 0, moveY = 0;  // pixels per frame

    // Picks the picture and the start place over an area w x h (pixels); a
    // snowflake also starts its endless sway on the effect clock.
    void make(unsigned kind, double w, double h);
    // One frame of drift on a stage of width x height; a cloud gone past the
    // left edge comes back beyond the right one, a flake past the bottom goes
    // back to the top. Gives false.
    bool process(double stageWidth, double stageHeight);
    // Removes and releases the picture.
    void destroy();
};
