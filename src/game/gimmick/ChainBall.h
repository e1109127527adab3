#pragma once
// A chain ball (<chainball>): a chain of links hanging from a fixed point
// with a ball pinned to its last link; a pickable one lets the player drag
// the ball. The links hang straight down whatever the direction of the end
// point, and the ball keeps its offset from the last link as on a rigid arm.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "gimmick/LinkChain.h"
#include "physics/KSBall.h"

class KSWorld;

class ChainBall {
public:
    static constexpr double WIDTH = LinkChain::WIDTH;
    static constexpr double ElementLength = LinkChain::ElementLength;
    static constexpr double HALF_HEIGHT = 14;  // half height of a link, pixels (links overlap by 8)

    ChainBall() = default;
    ~ChainBall();
    ChainBall(const ChainBall&) = delete;
    ChainBall& operator=(const ChainBall&) = delete;

    // Reads <chainball startX startY endX endY radius pickable>; null, with a
    // warning, when the ends are less than one link apart or the radius is
    // not positive.
    static std::unique_ptr<ChainBall> read(KSWorld& world, const pugi::xml_node& element);

    // Builds distance / 20 links from the start point, the ball of `radius`
    // pixels centred on the end point pinned to the last link, and the
    // pictures; registers the step and runs it once. False when there is no
    // link to hang the ball on or the world refused a part.
    bool make(KSWorld& world, double startX, double startY, double endX, double endY, double radius,
              bool pickable = false);
    // The per-frame step: the pictures follow links and ball (relative to the start point).
    void process();
    b2Body* getPickableBody() const { return ball.body; }

    // Registry contract.
    eng::DisplayObjectPtr picture() const { return sprite; }
    b2Body* pickBody() const { return getPickableBody(); }

    double startX = 0, startY = 0;
    bool pickable = false;
    LinkChain chain;                        // the links ("rope"), top first
    std::vector<eng::ImagePtr> ropeImage;   // the link pictures
    KSBall ball;
    KSJointRef ballJoint;
    eng::SpritePtr ballImage;               // pivot at the ball's centre
    eng::SpritePtr pickableShape;           // the halo's container, when pickable
    eng::ImagePtr anchorImage;              // the pin on the ball
    eng::SpritePtr sprite;                  // at the start point; not touchable
};
