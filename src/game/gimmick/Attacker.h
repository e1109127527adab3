#pragma once
// The attacker (<attacker>): a guard ball floating without gravity near its
// home point. When a frog comes within MAX_TARGET_LEN the registry gives it
// that frog's position and the ball is launched at it; it rests waitTime
// frames once it is there (or has flown past), then looks again. It acts on
// frogs by collision alone.

#include <memory>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "physics/KSBall.h"

class KSWorld;

class Attacker {
public:
    static constexpr double MAX_TARGET_LEN = 512;  // pixels
    static constexpr double sensorSize = 256;     // pixels
    static constexpr unsigned waitTime = 30;      // frames of rest
    static constexpr double SPEED = 4;            // m/s of a launch
    static constexpr double ARRIVE_LEN = 64;      // pixels

    Attacker() = default;
    ~Attacker();
    Attacker(const Attacker&) = delete;
    Attacker& operator=(const Attacker&) = delete;

    // Every attacker stands at (200, 200) with radius 10: the element has no attributes.
    static std::unique_ptr<Attacker> read(KSWorld& world, const pugi::xml_node& element);

    // The ball at (x, y), pixels; joins the normal list.
    void make(KSWorld& world, double x = 0, double y = 0, double radius = 10);
    // Centre of the ball, stage pixels.
    eng::Point getPosition() const;
    // A launch towards `target` (pixels) in the next playing frame.
    void setTargetPos(eng::Point target);
    // Rest: waitTime frames, standing still.
    void setWait();
    void process();

    eng::DisplayObjectPtr picture() const { return sprite; }

    eng::Point targetPos;
    eng::Point home;  // pixels: the sensor's centre
    std::shared_ptr<eng::Sprite> sprite = std::make_shared<eng::Sprite>();
    KSBall body;
    KSBall sensor;
    bool hasTarget = false;
    bool hasShot = false;
    bool wait = false;
    unsigned waitCount = 0;
};
