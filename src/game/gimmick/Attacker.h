#pragma once
// The <attacker> gimmick of the stage files (not built yet: a stage that
// names one warns and goes on without it).

#include <memory>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/DisplayObject.h"

class KSWorld;
class b2Body;

class Attacker {
public:
    // Reads the element and builds the gimmick in `world`; null, with a
    // warning, for data it cannot build.
    static std::unique_ptr<Attacker> read(KSWorld& world, const pugi::xml_node& element);

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }
    eng::DisplayObjectPtr sprite;
    static constexpr double MAX_TARGET_LEN = 512;  // pixels
    bool hasTarget = false;
    bool wait = false;
    // Centre of the guard ball, stage pixels.
    eng::Point getPosition() const;
    void setTargetPos(eng::Point target);
    void setWait();
};
