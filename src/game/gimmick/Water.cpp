/*
 * Builds a pool from three parts that share one rectangle: a sensor body, a translucent quad and a
 * buoyancy controller registered in the world. The body's tag carries the controller under
 * "controller". The static contact handlers receive two bodies and no Water, so they leave the
 * matching to ForceAreaContact and add the splash themselves.
 */
#include "gimmick/Water.h"

#include "app/SoundManager.h"
#include "effect/EffectManager.h"
#include "engine/physics/BuoyancyController.h"
#include "gimmick/ForceAreaContact.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"

namespace {

constexpr float FLUID_DENSITY = 2;
constexpr float LINEAR_DRAG = 7;
constexpr float ANGULAR_DRAG = 1;
constexpr float QUAD_ALPHA = 0.4f;

// The splash and the sound of a body crossing the surface.
void splash(b2Body* body) {
    // The body's position is in metres and the particle layer works in pixels, hence the factor
    // SCALE.
    const b2Vec2 p = body->GetPosition();
    const double speed = body->GetLinearVelocity().Length();
    EffectManager::makeWaterParticle(EffectManager::mainLayer.lock(), p.x * KSManager::SCALE,
                                     p.y * KSManager::SCALE, 0, speed);
    SoundManager::play("water");
}

}  // namespace

std::unique_ptr<Water> Water::read(KSWorld& world, const pugi::xml_node& e) {
    auto n = [&](const char* name) { return StageValue::number(e, name); };
    const double left = n("left"), top = n("top"), right = n("right"), bottom = n("bottom");
    if (right - left <= 0 || bottom - top <= 0) {
        StageValue::warn(e, "a water area needs right > left and bottom > top; skipped");
        return nullptr;
    }
    auto pool = std::make_unique<Water>();
    pool->make(world, left, top, right, bottom);
    if (!pool->water.body) return nullptr;
    return pool;
}

void Water::make(KSWorld& world, double left, double top, double right, double bottom) {
    world_ = &world;
    auto tag = std::make_shared<UserData>(ID::WATER);
    const double w = right - left, h = bottom - top;

    water.setFix();
    // The box takes half sizes and its centre: left 100 and right 300 give a half width of 100
    // around x = 200. The sprite below is placed by its top left corner instead.
    water.setSize(w / 2, h / 2);
    water.fixDef.isSensor = true;
    water.setDefPosition(left + w / 2, top + h / 2);
    water.build(world, tag);
    water.setBodyType(0);

    quad = std::make_shared<eng::Quad>(static_cast<float>(w), static_cast<float>(h), WATER_COLOR);
    quad->alpha = QUAD_ALPHA;
    quad->touchable = false;
    sprite->addChild(quad);
    sprite->setPosition(static_cast<float>(left), static_cast<float>(top));
    sprite->touchable = false;

    // The surface follows the pool: just under its top edge.
    controller = std::make_shared<eng::BuoyancyController>();
    controller->normal = b2Vec2(0, -1);
    // The normal points up, against the y axis, so the offset is the negated height of the
    // surface: a top of 200 puts the surface at 210 pixels, stored as -210 / SCALE.
    controller->offset = static_cast<float>(-(top + SURFACE_DEPTH) / KSManager::SCALE);
    controller->density = FLUID_DENSITY;
    controller->useDensity = true;
    controller->linearDrag = LINEAR_DRAG;
    controller->angularDrag = ANGULAR_DRAG;
    controller->useWorldGravity = true;
    world.addController(controller);
    tag->set("controller", std::static_pointer_cast<eng::BodyController>(controller));
}

// Bodies are released before the controller leaves the world. The pointer itself is kept.
void Water::removeAllControllBody() {
    if (!controller) return;
    controller->clear();
    if (world_) world_->removeController(controller.get());
}

void Water::addControllBody(b2Body* body) {
    if (controller) controller->addBody(body);
}

void Water::removeControllBody(b2Body* body) {
    if (controller) controller->removeBody(body);
}

// Both paths return false, so the result does not tell whether the pair was a match.
bool Water::beginContactWater(b2Body* bodyA, b2Body* bodyB) {
    const auto c = ForceAreaContact::of(bodyA, bodyB, ID::WATER);
    if (!c) return false;
    c->attach();
    splash(c->other);
    return false;
}

bool Water::endContactListener(b2Body* bodyA, b2Body* bodyB) {
    const auto c = ForceAreaContact::of(bodyA, bodyB, ID::WATER);
    if (!c) return false;
    c->detach();
    splash(c->other);
    return false;
}
