#pragma once
// A rope (<rope>): a chain of links hanging from a fixed point that frogs
// swing; a pickable rope lets the player drag its last link, which then
// carries a pulsing halo and an outline. The top link passes through terrain
// and crates; the others do not.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "gimmick/LinkChain.h"

class KSWorld;

class Rope {
public:
    static constexpr double WIDTH = LinkChain::WIDTH;
    static constexpr double ElementLength = LinkChain::ElementLength;
    static constexpr double HALF_HEIGHT = 10;  // half height of a link, pixels

    Rope() = default;
    ~Rope();
    Rope(const Rope&) = delete;
    Rope& operator=(const Rope&) = delete;

    // Reads <rope x y length pickable>; null, with a warning, for a rope
    // shorter than one link.
    static std::unique_ptr<Rope> read(KSWorld& world, const pugi::xml_node& element);

    // Builds length / 20 links hanging from (x, y) pixels, their joints and
    // pictures, and registers the step (first run in the next frame). False
    // when the world refused a part.
    bool make(KSWorld& world, double x, double y, double length, bool pickable = false);
    // The per-frame step: the link pictures, the halo and its outline follow the links.
    void process();
    // The last link, or null for a rope without links.
    b2Body* getPickableBody() const { return chain.last(); }
    // Destroys every link in its world.
    void destroy();

    // Registry contract.
    eng::DisplayObjectPtr picture() const { return sprite; }
    b2Body* pickBody() const { return getPickableBody(); }

    bool pickable = false;
    LinkChain chain;                      // the links ("rope"), top first
    std::vector<eng::ImagePtr> image;     // the link pictures, top first
    eng::SpritePtr sprite;                // at the stage origin
    std::shared_ptr<eng::Quad> pickableShape;   // halo on the last link, when pickable
    std::shared_ptr<eng::Shape> pickableLine;   // its outline

private:
    KSWorld* world_ = nullptr;
};
