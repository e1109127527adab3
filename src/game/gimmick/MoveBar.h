#pragma once
// The moving bar (<movebar>): a platform that shuttles along a straight track
// under a prismatic motor, pausing WAIT_TIME frames at each end, with an
// optional disc on any of its sides welded to it. It meets frogs and crates
// but passes through terrain and the other wall-category bodies.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "physics/KSBox.h"
#include "physics/KSRef.h"

class KSWorld;
class UserData;

class MoveBar {
public:
    static constexpr unsigned WAIT_TIME = 10;  // frames of each end pause

    MoveBar() = default;
    ~MoveBar();
    MoveBar(const MoveBar&) = delete;
    MoveBar& operator=(const MoveBar&) = delete;

    // Reads a <movebar> element and makes the bar; null, after a warning, for
    // a bar of no size or a track of no direction.
    static std::unique_ptr<MoveBar> read(KSWorld& world, const pugi::xml_node& element);

    // `rect` in stage pixels (its corner is the track's reference point C);
    // `upper` and `lower` are points whose distances from C bound the track;
    // `position` names the end discs ("left", "right", "top", "bottom");
    // `speed` in m/s. Runs process once and joins the normal per-frame list.
    void make(KSWorld& world, const eng::Rectangle& rect, eng::Point upper, eng::Point lower,
              const std::string& position, double speed);
    // One playing frame: the picture follows the bar; the ends and pauses.
    void process();

    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBox box;
    std::shared_ptr<eng::Sprite> sprite;
    std::shared_ptr<UserData> userData;
    KSJointRef joint;  // the prismatic joint (bar first, ground second)
    unsigned waitCount = WAIT_TIME;
    double baseX = 0, baseY = 0;  // the bar's centre when made, pixels
    std::shared_ptr<eng::Shape> shape;
};

// Track geometry of a moving bar: from the rectangle's corner C to the upper
// and lower points. `up` and `low` are the distances U and L (pixels); `axis`
// is the unit direction towards the upper point (scaled by U when U <= 1).
struct MoveBarTrack {
    double up = 0, low = 0;
    eng::Point axis;
};
MoveBarTrack moveBarTrack(eng::Point corner, eng::Point upper, eng::Point lower);
