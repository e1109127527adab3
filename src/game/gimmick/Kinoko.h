#pragma once
// The <kinoko> gimmick of the stage files (not built yet: a stage that
// names one warns and goes on without it).

#include <memory>

#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "gimmick/GimmickBase.h"

class KSWorld;
class b2Body;

class Kinoko : public GimmickBase {
public:
    // Reads the element and builds the gimmick in `world`; null, with a
    // warning, for data it cannot build.
    static std::unique_ptr<Kinoko> read(KSWorld& world, const pugi::xml_node& element);
    void destroy(KSWorld& world) override;

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return image; }
    eng::DisplayObjectPtr image;
    static bool contactKinoko(b2Body* bodyA, b2Body* bodyB);
};
