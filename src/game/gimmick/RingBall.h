#pragma once
// The <ringball> gimmick of the stage files (not built yet: a stage that
// names one warns and goes on without it).

#include <memory>

#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"

class KSWorld;
class b2Body;

class RingBall {
public:
    // Reads the element and builds the gimmick in `world`; null, with a
    // warning, for data it cannot build.
    static std::unique_ptr<RingBall> read(KSWorld& world, const pugi::xml_node& element);

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }
    eng::DisplayObjectPtr sprite;
};
