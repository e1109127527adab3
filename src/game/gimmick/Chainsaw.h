#pragma once
// The chainsaw (<chainsaw>): a spinning saw carried back and forth along a
// straight track; it meets frogs only, and reverses its travel and its spin
// at each end of the track.

#include <memory>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "physics/KSBall.h"
#include "physics/KSRef.h"

class KSWorld;

class Chainsaw {
public:
    Chainsaw() = default;
    ~Chainsaw();
    Chainsaw(const Chainsaw&) = delete;
    Chainsaw& operator=(const Chainsaw&) = delete;

    // Reads a <chainsaw> element; null, after a warning, for a track of no
    // length or direction. A set point off the track is moved onto it.
    static std::unique_ptr<Chainsaw> read(KSWorld& world, const pugi::xml_node& element);

    // `base`, `set` and `radius`, `transition` in stage pixels; `axis` the
    // track direction (normalised here; the track runs from the base against
    // it); `ballSpeed` m/s; `rotateSpeed` rad/s.
    void make(KSWorld& world, eng::Point base, eng::Point set, double radius, eng::Point axis, double transition,
              double ballSpeed = 0.5, double rotateSpeed = 2);
    // One playing frame: the picture follows the saw; reversal at the ends.
    void process();

    eng::DisplayObjectPtr picture() const { return sprite; }

    static constexpr const char* textureName = "ball6";
    KSBall ballPin;  // the carrier on the track; it touches nothing
    KSBall ball;     // the saw
    std::shared_ptr<eng::Sprite> sprite;
    std::shared_ptr<eng::Image> image;
    KSJointRef joint;      // carrier on the track (prismatic)
    KSJointRef ballJoint;  // saw on the carrier (revolute motor)
    double length = 0;     // pixels: the track length minus 1
    double baseX = 0, baseY = 0;
};
