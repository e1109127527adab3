#pragma once
// The ring hole (<ringhole>): a ring of bars with one gap, turned slowly
// anticlockwise by a motor, so that a frog can enter or leave through the gap.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "gimmick/Box.h"
#include "gimmick/GimmickBase.h"
#include "physics/KSBall.h"
#include "physics/KSRef.h"

class KSWorld;

class RingHole : public GimmickBase {
public:
    static constexpr double radius = 160;        // pixels
    static constexpr double BAR_WIDTH = 10;      // pixels
    static constexpr double MOTOR_SPEED = 0.5;   // rad/s: the hub turns at -0.5
    static constexpr double MOTOR_TORQUE = 100;  // N m

    // The place of one bar on the ring: its angle (degrees), its centre
    // relative to the ring's centre and its length (pixels).
    struct BarPlace {
        double angle;
        double x, y;
        double length;
    };
    // `barCount` bars on barCount of barCount + 1 equal places of a ring of
    // `ringRadius`, the last place left as the gap; each bar 0.6 times the
    // chord across its two neighbouring places. Empty for fewer than 2 bars.
    static std::vector<BarPlace> barPlaces(long barCount, double ringRadius = radius);

    // Reads the element and builds the ring in `world`; null, with a warning,
    // for fewer than two bars (a missing barCount reads 0).
    static std::unique_ptr<RingHole> read(KSWorld& world, const pugi::xml_node& element);

    // Builds bars, hub and joints around (x, y); `rotate` (degrees) turns only
    // the hub. At least two bars.
    void make(KSWorld& world, double x, double y, double rotate = 0, long barCount = 7);
    void destroy(KSWorld& world) override;

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }

    eng::SpritePtr sprite = std::make_shared<eng::Sprite>();  // at the stage origin
    std::vector<std::unique_ptr<Box>> box;                     // the bars
    KSBall hub;
    KSJointRef motor;
};
