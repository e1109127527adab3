#pragma once
// The wind area (<wind>): a fan at a base point blowing along a direction.
// Every tagged body that enters its sensor rectangle, and is under no other
// force area, is accelerated constantly along the wind until it leaves.
// Streaks drift along the area on every frame of the stage, paused or not.

#include <memory>

#include <pugixml.hpp>

#include "engine/display/Sprite.h"
#include "gimmick/WindStreaks.h"
#include "physics/KSBox.h"

namespace eng {
class ConstantAccelController;
}
class KSWorld;

class Wind {
public:
    Wind() = default;
    ~Wind();
    Wind(const Wind&) = delete;
    Wind& operator=(const Wind&) = delete;

    // Reads a <wind> element; null, after a warning, for an area of no size
    // or a windPower of 0 or less.
    static std::unique_ptr<Wind> read(KSWorld& world, const pugi::xml_node& element);

    // The near short side of the width x length area (pixels) has its middle
    // at the base point; `rotate` degrees (0 blows to the right, 90 down);
    // `windPower` m/s^2. Joins the non-stop per-frame list.
    void make(KSWorld& world, double baseBoxX, double baseBoxY, double width, double length, double rotate,
              double windPower);
    // One frame of streaks: one every windSpan + 1 frames.
    void process();
    // Lets go of every body, and takes the controller out of the world.
    void removeAllControllBody();

    static bool beginContactWind(b2Body* bodyA, b2Body* bodyB);
    static bool endContactWind(b2Body* bodyA, b2Body* bodyB);

    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBox box;
    std::shared_ptr<eng::Sprite> sprite;
    std::shared_ptr<eng::Sprite> effectSprite;
    std::shared_ptr<eng::ConstantAccelController> controller;
    std::shared_ptr<WindStreaks> streaks;  // the pass that moves the streaks, on the effect clock
    double length = 0, width = 0;  // pixels, along and across the wind
    double effectTime = 1;         // seconds a streak takes to cross
    unsigned windCount = 0;        // frames left before the next streak
    unsigned windSpan = 4;

private:
    KSWorld* world_ = nullptr;
};
