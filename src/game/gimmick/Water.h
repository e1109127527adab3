#pragma once
// The water area (<water>): a translucent pool. Every tagged body that enters
// it, and is under no other force area, floats on a buoyancy controller with
// drag until it leaves; every entry and exit splashes and plays "water".

#include <memory>

#include <pugixml.hpp>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "physics/KSBox.h"

namespace eng {
class BuoyancyController;
}
class KSWorld;

class Water {
public:
    static constexpr std::uint32_t WATER_COLOR = 0x269FA4;
    // The buoyancy surface lies this far below the pool's top edge.
    static constexpr double SURFACE_DEPTH = 10;  // pixels

    Water() = default;
    Water(const Water&) = delete;
    Water& operator=(const Water&) = delete;

    // Reads a <water> element; null, after a warning, for a pool of no size.
    static std::unique_ptr<Water> read(KSWorld& world, const pugi::xml_node& element);

    // The pool's rectangle in stage pixels.
    void make(KSWorld& world, double left, double top, double right, double bottom);
    // Lets go of every body, and takes the controller out of the world.
    void removeAllControllBody();
    void addControllBody(b2Body* body);
    void removeControllBody(b2Body* body);

    static bool beginContactWater(b2Body* bodyA, b2Body* bodyB);
    static bool endContactListener(b2Body* bodyA, b2Body* bodyB);

    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBox water;
    std::shared_ptr<eng::Quad> quad;
    std::shared_ptr<eng::BuoyancyController> controller;
    std::shared_ptr<eng::Sprite> sprite = std::make_shared<eng::Sprite>();

private:
    KSWorld* world_ = nullptr;
};
