#pragma once
// The rotating plank (<rotatebar>): a plank pinned at its centre that turns
// freely. It counts as a wall for the frog's contact rules.

#include <memory>

#include <pugixml.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "physics/KSBox.h"
#include "physics/KSRef.h"

class KSWorld;

class RotateBar {
public:
    // Reads the element and builds the plank in `world`; null, with a
    // warning, unless its width and height are positive.
    static std::unique_ptr<RotateBar> read(KSWorld& world, const pugi::xml_node& element);

    RotateBar() = default;
    ~RotateBar();
    RotateBar(const RotateBar&) = delete;
    RotateBar& operator=(const RotateBar&) = delete;

    // A width x height plank (pixels, positive) centred at (centerX,
    // centerY), turned by `rotate` degrees; registers the step and runs it once.
    void make(KSWorld& world, double centerX, double centerY, double width, double height, double rotate);
    // The picture takes the plank's place and angle; the pin stays upright.
    void process();

    // The picture the registry puts into the frog layer.
    eng::DisplayObjectPtr picture() const { return sprite; }

    KSBox bar;
    eng::SpritePtr sprite;  // not touchable
    eng::ImagePtr pin;
    KSJointRef joint;
};
