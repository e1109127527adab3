#pragma once
// A crate (<gbox>): a loose box that falls, tumbles and is pushed by frogs;
// a pickable one can be dragged and shows a pulsing halo. Its face is drawn
// at run time from one of the crate bitmaps, outlined.

#include <memory>

#include <pugixml.hpp>

#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "physics/KSBox.h"

class KSWorld;

class GBox {
public:
    GBox() = default;
    ~GBox();
    GBox(const GBox&) = delete;
    GBox& operator=(const GBox&) = delete;

    // Reads <gbox left top right bottom rotate pickable> and makes the crate;
    // null, with a warning, for a crate without area.
    static std::unique_ptr<GBox> read(KSWorld& world, const pugi::xml_node& element);

    // Body and picture of the crate filling (left, top)-(right, bottom)
    // pixels, turned by `rotate` degrees about its centre; then its step.
    // False (nothing built) when the rectangle has no area.
    bool make(KSWorld& world, double left, double top, double right, double bottom, double rotate,
              bool pickable = false);
    // The per-frame step: the picture follows the body.
    void process();
    b2Body* getBody() const { return box.body; }

    // Registry contract.
    eng::DisplayObjectPtr picture() const { return sprite; }
    b2Body* pickBody() const { return getBody(); }

    KSBox box;
    eng::SpritePtr sprite;                     // not touchable; pivot at the crate's centre
    bool pickable = false;
    std::shared_ptr<eng::Quad> pickableShape;  // the halo, when pickable
    std::shared_ptr<eng::Shape> face;          // the crate picture
};
