#pragma once
// A loose ball (<ball>), which a pickable one lets the player drag; also the
// hub of a gear. The picture is a ball texture 2 x radius wide with an
// outline, over a pulsing halo when pickable.

#include <memory>
#include <optional>

#include <pugixml.hpp>

#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "gimmick/GimmickBase.h"
#include "physics/KSBall.h"
#include "physics/data/FixData.h"
#include "physics/data/ObjectData.h"

class KSWorld;

class Ball : public GimmickBase {
public:
    // The hub's material, used when no material record is given.
    static constexpr double HUB_RESTITUTION = 0.5;

    // Builds the body: a dynamic circle of `radius` pixels centred at (x, y)
    // that never sleeps, category and mask 0xFFFF, no tag; `material` null
    // means density 1, friction 0.8, restitution 0.5. `rotate` (degrees) is
    // kept in `data` only. A radius that is not positive builds no body.
    Ball(KSWorld& world, double x, double y, double radius, double rotate = 0, bool pickable = false,
         std::optional<FixData> material = std::nullopt);
    ~Ball() override;
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // Reads <ball x y radius pickable density> (density 1 when absent or
    // empty; 1 too, with a warning, when not positive) and makes the ball
    // with a random ball texture; null, with a warning, for a radius that
    // is not positive.
    static std::unique_ptr<Ball> read(KSWorld& world, const pugi::xml_node& element);

    // Builds the picture with `texture` (once, before build).
    void setTexture(eng::TexturePtr texture);
    // Registers the per-frame step and runs it once.
    void build();
    // The picture follows the body.
    void process();
    b2Body* getBody() const { return ball.body; }
    void destroy(KSWorld& world) override;

    // Registry contract.
    eng::DisplayObjectPtr picture() const { return sprite; }
    b2Body* pickBody() const { return getBody(); }

    ObjectData data;
    FixData fixData;
    KSBall ball;
    bool pickable = false;
    eng::SpritePtr sprite;                      // pivot at the ball's centre
    eng::SpritePtr pickableShape;               // the halo's container, when pickable
    eng::ImagePtr image;
    std::shared_ptr<eng::Shape> outline;
};
