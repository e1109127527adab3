#pragma once
// The pulse that marks a draggable gimmick: a halo in the pickable colour
// under its picture that grows and fades over 1 s (ease-in, main clock),
// again and again, 0.2 s apart, each time from scale 1 and alpha 1.

#include "engine/core/Geometry.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"

class PickableHalo {
public:
    PickableHalo() = delete;

    static constexpr double PULSE_SECONDS = 1;
    static constexpr double PULSE_GAP = 0.2;  // seconds between two pulses
    static constexpr double BALL_SCALE = 1.2;

    // The end scales of a w x h crate's halo: the shorter side grows to 1.6
    // times itself, the longer one by the same number of pixels.
    static eng::Point crateScale(double w, double h);

    // A w x h rectangle in the pickable colour, pivot at its centre.
    static std::shared_ptr<eng::Quad> rectangle(double w, double h);
    // A disc of `radius` in the pickable colour centred on (cx, cy).
    static std::shared_ptr<eng::Shape> disc(double cx, double cy, double radius);
    // The pulsing halo of a ball of radius `r` whose picture has its corner at
    // (0, 0): a disc centred on (r, r) that pulses towards `scale`.
    static std::shared_ptr<eng::Sprite> ballHalo(double r, double scale);
    // Starts the endless pulse of `halo` towards (scaleX, scaleY).
    static void pulse(const eng::DisplayObjectPtr& halo, double scaleX, double scaleY);
};
