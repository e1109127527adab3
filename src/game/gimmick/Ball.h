#pragma once
// The <ball> gimmick of the stage files (not built yet: a stage that
// names one warns and goes on without it).

#include <memory>

#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "gimmick/GimmickBase.h"

class KSWorld;
class b2Body;

class Ball : public GimmickBase {
public:
    // Reads the element and builds the gimmick in `world`; null, with a
    // warning, for data it cannot build.
    static std::unique_ptr<Ball> read(KSWorld& world, const pugi::xml_node& element);
    void destroy(KSWorld& world) override;

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }
    eng::DisplayObjectPtr sprite;
    bool pickable = false;
    // The body a drag takes hold of (null when there is none).
    b2Body* pickBody() const { return nullptr; }
};
