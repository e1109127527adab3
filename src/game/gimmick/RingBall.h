#pragma once
// The ring of balls (<ringball>): four balls on an invisible wheel that a
// motor turns slowly, clockwise for the direction "right", else anticlockwise.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "physics/KSBall.h"
#include "physics/KSRef.h"

class KSWorld;

class RingBall {
public:
    static constexpr std::uint32_t RING_COLOR = 0x3E657B;
    static constexpr unsigned BALL_COUNT = 4;
    static constexpr double MOTOR_SPEED = 0.5;    // rad/s
    static constexpr double MOTOR_TORQUE = 2000;  // N m
    static constexpr double RING_THICKNESS = 4;   // pixels

    // The hub's motor speed for a `direction` text: -0.5 for exactly "right"
    // (the hub turns clockwise on the screen), else 0.5.
    static double motorSpeed(const std::string& direction);

    // Reads the element and builds the ring in `world`; null, with a warning,
    // unless both radii are positive.
    static std::unique_ptr<RingBall> read(KSWorld& world, const pugi::xml_node& element);

    RingBall() = default;
    ~RingBall();
    RingBall(const RingBall&) = delete;
    RingBall& operator=(const RingBall&) = delete;

    // Builds the ring around (x, y), its balls right, below, left and above
    // the centre whatever `rotate` (degrees, turns the hub) is; registers the
    // step, which first runs in the next frame. Radii in pixels, positive.
    void make(KSWorld& world, double x, double y, const std::string& direction, double radius, double childradius,
              double rotate = 0);
    // The ball pictures and their pins follow the balls (they do not turn).
    void process();

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }

    std::string texture = "ball1";
    eng::SpritePtr sprite = std::make_shared<eng::Sprite>();  // at the stage origin
    std::array<KSBall, BALL_COUNT> ball;
    std::array<eng::ImagePtr, BALL_COUNT> ballImage;
    std::array<eng::ImagePtr, BALL_COUNT> ballPin;
    KSBall hub;
    KSJointRef motor;
};
