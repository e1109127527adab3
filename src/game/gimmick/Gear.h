#pragma once
// The gear (<gear>): a free wheel of a ball hub and bars through its centre,
// turned only by what hits it. The bars meet frogs only; the hub meets
// everything.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "gimmick/Ball.h"
#include "gimmick/Box.h"
#include "gimmick/GimmickBase.h"
#include "physics/KSRef.h"

class KSWorld;

class Gear : public GimmickBase {
public:
    // The angle (degrees) of bar k of `barCount`: k x 360 / barCount.
    static double barAngle(long k, long barCount);

    // Reads the element and builds the gear in `world`; null, with a warning,
    // for a radius, bar size or bar count (a missing barCount reads 0) that
    // is not positive.
    static std::unique_ptr<Gear> read(KSWorld& world, const pugi::xml_node& element);

    // Builds hub, bars and joints at (x, y); sizes in pixels, positive. The
    // first bar lies at angle 0: `rotate` and `second` (bars that use
    // CATEGORY_GEAR2 as category and mask) are kept for other variants.
    void makeGear(KSWorld& world, double x, double y, double radius, long barCount, double barWidth,
                  double barLength, double rotate = 0, bool second = false);
    void destroy(KSWorld& world) override;

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }

    std::unique_ptr<Ball> hub;
    std::vector<std::unique_ptr<Box>> bar;
    eng::SpritePtr sprite = std::make_shared<eng::Sprite>();  // at the stage origin
    KSJointRef axle;
};
