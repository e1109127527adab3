#pragma once
// Builder of one body: a body definition and a fixture definition that the
// setters fill (pixels and degrees), then `build` makes the body with its one
// fixture in a world, and the body operations act on it. The shape comes from
// the kind (KSBox, KSBall, KSPolygon). The world owns the body; `body` reads
// null once the world has destroyed it, and body operations then do nothing.
//
// Defaults: a dynamic body at (0, 0) that may sleep; the game's material
// (density 1, friction 0.8, restitution 0.1), category 1, mask 0xFFFF.

#include <cstdint>
#include <memory>

#include <box2d/box2d.h>

#include "physics/KSRef.h"

class FixData;
class KSWorld;
class UserData;

class KSObjectBase {
public:
    KSObjectBase();
    virtual ~KSObjectBase() = default;

    KSBodyRef body;
    b2BodyDef bodyDef;
    b2FixtureDef fixDef;

    // Definition, before build.
    // A new fixture definition with the record's material: category, mask and
    // sensor flag go back to 1, 0xFFFF and off (set the bits after it).
    void setFixData(const FixData& data);
    // The default material; bits, sensor flag and shape stay.
    void setFix();
    void setDensity(double density) { fixDef.density = static_cast<float>(density); }
    void setFriction(double friction) { fixDef.friction = static_cast<float>(friction); }
    void setRestitution(double restitution) { fixDef.restitution = static_cast<float>(restitution); }
    void setBits(std::uint16_t category, std::uint16_t mask);
    void setCategoryBits(std::uint16_t category) { fixDef.filter.categoryBits = category; }
    void setMaskBits(std::uint16_t mask) { fixDef.filter.maskBits = mask; }
    // 0 static, 1 kinematic, 2 dynamic; on a built body it changes the body too.
    void setBodyType(int type = 0);
    void setDefPosition(double x, double y);  // pixels
    void setDefRotate(double degrees);
    void setDefAngle(double radians) { bodyDef.angle = static_cast<float>(radians); }
    void allowSleep(bool flag);
    // Continuous collision of the body against moving bodies too.
    void setBullet(bool flag);

    // Makes the body from the definitions in `world`, with its one fixture,
    // tagged with `tag` when given. Gives the body, or null when refused (an
    // invalid shape, inside a step, or a builder that has built already).
    virtual b2Body* build(KSWorld& world, std::shared_ptr<UserData> tag = nullptr);

    // Body operations, after build.
    void setPosition(double x, double y);  // origin in pixels; angle and velocities kept
    b2Vec2 getPosition() const;            // origin in pixels (a copy)
    void setPositionM(double x, double y); // origin in metres
    b2Vec2 getPositionM() const;
    void setRotate(double degrees);
    double getRotate() const;  // degrees
    void setAngle(double radians);
    double getAngle() const;  // radians
    // An inactive body takes part in no collision and no simulation.
    void setActive(bool flag = true);
    void setUserData(std::shared_ptr<UserData> tag);
    UserData* getUserData() const;
    // Velocity in m/s; always wakes the body.
    void setLinearVelocity(double vx, double vy);
    void destroy(KSWorld& world);

protected:
    // The shape for build, or null when the kind's size or vertices cannot make one
    // (after KSManager::refuse).
    virtual const b2Shape* makeShape() = 0;
    // The built body when it is alive and may be changed now; else null (logged).
    b2Body* changeableBody(const char* operation) const;

    KSWorld* world_ = nullptr;
};
