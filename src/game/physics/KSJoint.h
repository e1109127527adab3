#pragma once
// Joint maker: builds revolute, prismatic, distance, weld and the rarer joint
// kinds from bodies and pixel or metre anchors, in a KSWorld, and keeps them
// in a table under a text key (a later joint under the same key replaces the
// entry, not the joint) or under the next free number. The world owns every
// joint; the table's handles read null once a joint is gone. "The ground
// body" below means the world's own (an `other` of null).
//
// Motor direction: a revolute motor drives (angular velocity of the second
// body) - (that of the first) towards its speed, so with the given body first
// and the ground second a speed s turns the body at -s rad/s (positive:
// anticlockwise on the screen, y being down).

#include <map>
#include <optional>
#include <string>

#include <box2d/box2d.h>

#include "physics/KSRef.h"

class KSWorld;

class KSJoint {
public:
    static constexpr int TYPE_REVOLUTE = 1;
    static constexpr int TYPE_PRISMATIC = 2;
    static constexpr int TYPE_DISTANCE = 3;
    static constexpr int TYPE_PURLLEY = 4;
    static constexpr int TYPE_MOUSE = 5;
    static constexpr int TYPE_GEAR = 6;

    virtual ~KSJoint() = default;

    std::map<std::string, KSJointRef> joint;

    // A rigid distance joint definition between two world points (metres), its
    // length their distance; not created (the caller creates it).
    static b2DistanceJointDef makeDistanceJointDef(KSWorld& world, b2Body* bodyA, b2Body* bodyB,
                                                   const b2Vec2& anchorA, const b2Vec2& anchorB);
    // Makes a distance definition a spring of the given frequency (Hz) and
    // damping ratio about its length; a frequency of 0 leaves it rigid.
    static void setSpring(b2DistanceJointDef& def, double frequencyHz, double dampingRatio);
    // A revolute joint definition at a world point (metres); not created.
    static b2RevoluteJointDef makeRevoluteJointDef(KSWorld& world, b2Body* bodyA, b2Body* bodyB,
                                                   const b2Vec2& anchor);

    // Rigid distance joint between anchorA on bodyA and anchorB on bodyB (world
    // metres); the two bodies do not collide with each other; stored under key.
    void setDistanceJoint(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                          const b2Vec2& anchorA, const b2Vec2& anchorB);
    // A distance joint from a definition, stored under key.
    KSJointRef setDistanceJointFromDef(KSWorld& world, const std::string& key, const b2DistanceJointDef& def);
    // Revolute joint, `body` first and `other` second, at the world centre of
    // `body`, or at its origin plus `offset` pixels; no limit, no motor.
    KSJointRef setRotateJoint(KSWorld& world, const std::string& key, b2Body* body, b2Body* other = nullptr,
                              std::optional<b2Vec2> offset = std::nullopt);
    // Revolute joint at a world point (metres), stored under key.
    KSJointRef setRotateJointAt(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                                const b2Vec2& anchor);
    // Revolute joint at the world centre of `body`, limited to lower..upper
    // radians (upper given first); the two bodies do not collide.
    KSJointRef setRotateJointLimitAngle(KSWorld& world, const std::string& key, double upper, double lower,
                                        b2Body* body, b2Body* other = nullptr);
    // Prismatic joint, the ground body first and `body` second, along the unit
    // world direction `axis`, anchored at the world centre of `body` or its
    // origin plus `offset` pixels: the translation is the body's displacement
    // along the axis. Appended to the table.
    KSJointRef setPrismaticJoint(KSWorld& world, b2Body* body, const b2Vec2& axis,
                                 std::optional<b2Vec2> offset = std::nullopt);
    // Switches a prismatic joint's limit and sets it from pixels; gives the joint.
    static KSJointRef setPrismaticTranslate(const KSJointRef& prismatic, bool enable = true, double lower = 0,
                                            double upper = 10);
    // Revolute: maximum torque (N m); prismatic: maximum force (N); then the
    // motor on at `speed` (rad/s or m/s). Other kinds are left as they are.
    static KSJointRef setMotor(const KSJointRef& joint, double speed, double maximum);
    // Weld joint, `body` first, at its world centre or at `anchor` (world
    // pixels); the two collide only when `collide` is true. Not stored.
    KSJointRef setWeldJoint(KSWorld& world, b2Body* body, b2Body* other,
                            std::optional<b2Vec2> anchor = std::nullopt, bool collide = false);
    // Line joint: bodyB slides along the world `axis` through `anchor`
    // (metres) fixed in bodyA (null: the ground body) and turns freely.
    // Stored under key.
    KSJointRef setLineJoint(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                            const b2Vec2& anchor, const b2Vec2& axis);
    // Pulley over two fixed world points (metres); stored under key.
    KSJointRef setPulleyJoint(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                              const b2Vec2& groundA, const b2Vec2& groundB, const b2Vec2& anchorA,
                              const b2Vec2& anchorB, double ratio = 1);
    // Gear coupling two revolute or prismatic joints; stored under key.
    KSJointRef setGearJoint(KSWorld& world, const std::string& key, const KSJointRef& joint1,
                            const KSJointRef& joint2, double ratio = 1);
    // Destroys the joint under key, or every joint of the table, and forgets it.
    void removeJoint(KSWorld& world, const std::string& key);
    void removeAllJoints(KSWorld& world);

    // The drag joint: a mouse joint from the ground body pulling `body`'s
    // point under `target` (world metres) towards the target, with at most
    // maxForce newtons, as a spring of 5 Hz and damping ratio 0.7; wakes the body.
    static KSJointRef setMouseJoint(KSWorld& world, b2Body* body, const b2Vec2& target, double maxForce);

    // The joint as its kind, or null when it is another kind (or none).
    static b2RevoluteJoint* revolute(b2Joint* joint);
    static b2PrismaticJoint* prismatic(b2Joint* joint);
    static b2MouseJoint* mouse(b2Joint* joint);

protected:
    b2Body* orGround(KSWorld& world, b2Body* body) const;
    KSJointRef store(const std::string& key, KSJointRef made);
    KSJointRef append(KSJointRef made);
};
