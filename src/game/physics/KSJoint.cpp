/*
 * Builds each joint in the same way: fill a Box2D definition from the bodies and anchors, have the
 * world create it, then enter the handle in the table through store or append. Weld and mouse
 * joints skip the table, so their callers hold the only handle given out here. Where a missing
 * body may mean the ground, orGround puts the world's ground body in its place. The functions that
 * adjust an existing joint first narrow it to its kind with revolute or prismatic, which give null
 * for a joint of another kind.
 */
#include "physics/KSJoint.h"

#include <cmath>

#include "physics/KSManager.h"
#include "physics/KSWorld.h"

// The header repeats Box2D's joint numbers as plain integers; this stops the build if the two ever
// differ.
static_assert(KSJoint::TYPE_REVOLUTE == e_revoluteJoint && KSJoint::TYPE_PRISMATIC == e_prismaticJoint &&
              KSJoint::TYPE_DISTANCE == e_distanceJoint && KSJoint::TYPE_PURLLEY == e_pulleyJoint &&
              KSJoint::TYPE_MOUSE == e_mouseJoint && KSJoint::TYPE_GEAR == e_gearJoint);

namespace {

constexpr double kMouseFrequency = 5;  // Hz
constexpr double kMouseDamping = 0.7;  // ratio

// An offset counts from the body's origin, while the fallback is its centre of mass; the two
// differ on a body whose shape is not centred on its origin. The body must not be null.
b2Vec2 anchorOf(const b2Body* body, const std::optional<b2Vec2>& offsetPixels) {
    return offsetPixels ? KSManager::getVec2(body, *offsetPixels) : body->GetWorldCenter();
}

}  // namespace

b2DistanceJointDef KSJoint::makeDistanceJointDef(KSWorld&, b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchorA,
                                                 const b2Vec2& anchorB) {
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    // Initialize reads both bodies to turn the world anchors into local ones, so it is skipped
    // when either is null. The definition then keeps its null body and Box2D's default length.
    if (bodyA && bodyB) def.Initialize(bodyA, bodyB, anchorA, anchorB);
    // Box2D 2.4 holds a distance only where minimum and maximum meet.
    def.minLength = def.maxLength = def.length;
    def.collideConnected = false;
    return def;
}

void KSJoint::setSpring(b2DistanceJointDef& def, double frequencyHz, double dampingRatio) {
    // Written as a negation so that NaN also counts as no spring. This branch undoes an earlier
    // spring too, by bringing both limits back to the length.
    if (!(frequencyHz > 0) || !def.bodyA || !def.bodyB) {
        def.stiffness = def.damping = 0;
        def.minLength = def.maxLength = def.length;
        return;
    }
    // The stiffness depends on the masses the bodies have now, so their fixtures must exist before
    // this call. Two 1 kg bodies have a reduced mass of 0.5 kg; at 2 Hz and ratio 0.5 that gives a
    // stiffness of about 79 N/m and a damping of about 6.3 N s/m.
    b2LinearStiffness(def.stiffness, def.damping, static_cast<float>(frequencyHz), static_cast<float>(dampingRatio),
                      def.bodyA, def.bodyB);
    // A spring acts only between distinct limits; these leave it free.
    def.minLength = 0;
    def.maxLength = FLT_MAX;
}

b2RevoluteJointDef KSJoint::makeRevoluteJointDef(KSWorld&, b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchor) {
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    if (bodyA && bodyB) def.Initialize(bodyA, bodyB, anchor);
    return def;
}

void KSJoint::setDistanceJoint(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                               const b2Vec2& anchorA, const b2Vec2& anchorB) {
    store(key, world.createJoint(makeDistanceJointDef(world, bodyA, bodyB, anchorA, anchorB)));
}

KSJointRef KSJoint::setDistanceJointFromDef(KSWorld& world, const std::string& key, const b2DistanceJointDef& def) {
    return store(key, world.createJoint(def));
}

KSJointRef KSJoint::setRotateJoint(KSWorld& world, const std::string& key, b2Body* body, b2Body* other,
                                   std::optional<b2Vec2> offset) {
    if (!body) return {};
    return store(key, world.createJoint(makeRevoluteJointDef(world, body, orGround(world, other), anchorOf(body, offset))));
}

KSJointRef KSJoint::setRotateJointAt(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                                     const b2Vec2& anchor) {
    return store(key, world.createJoint(makeRevoluteJointDef(world, bodyA, orGround(world, bodyB), anchor)));
}

KSJointRef KSJoint::setRotateJointLimitAngle(KSWorld& world, const std::string& key, double upper, double lower,
                                             b2Body* body, b2Body* other) {
    if (!body) return {};
    b2RevoluteJointDef def = makeRevoluteJointDef(world, body, orGround(world, other), body->GetWorldCenter());
    def.enableLimit = true;
    // Box2D measures the angle as second body minus first, from their pose at creation. With the
    // ground second, the limits therefore act mirrored on the body: lower -0.5 and upper 1 let it
    // turn from -1 to +0.5 radians.
    def.lowerAngle = static_cast<float>(lower);
    def.upperAngle = static_cast<float>(upper);
    def.collideConnected = false;
    return store(key, world.createJoint(def));
}

KSJointRef KSJoint::setPrismaticJoint(KSWorld& world, b2Body* body, const b2Vec2& axis, std::optional<b2Vec2> offset) {
    if (!body) return {};
    b2PrismaticJointDef def;
    // The pose at this moment becomes translation zero, so limits set later count from where the
    // body stands now.
    def.Initialize(world.getGroundBody(), body, anchorOf(body, offset), axis);
    return append(world.createJoint(def));
}

KSJointRef KSJoint::setPrismaticTranslate(const KSJointRef& joint, bool enable, double lower, double upper) {
    b2PrismaticJoint* p = prismatic(joint);
    if (!p) {
        KSManager::refuse("setPrismaticTranslate: not a live prismatic joint");
        return joint;
    }
    // Box2D asserts that the lower limit is not above the upper one; the negated test also turns
    // away NaN.
    if (!(lower <= upper)) {
        KSManager::refuse("setPrismaticTranslate: lower limit above upper");
        return joint;
    }
    p->EnableLimit(enable);
    // The default limits of 0 and 10 pixels become 0 and 0.1 m.
    p->SetLimits(static_cast<float>(lower / KSManager::SCALE), static_cast<float>(upper / KSManager::SCALE));
    return joint;
}

// A null joint or one of another kind passes both tests and comes back unchanged, without a
// refusal being logged.
KSJointRef KSJoint::setMotor(const KSJointRef& joint, double speed, double maximum) {
    if (b2RevoluteJoint* r = revolute(joint)) {
        r->SetMaxMotorTorque(static_cast<float>(maximum));
        r->EnableMotor(true);
        r->SetMotorSpeed(static_cast<float>(speed));
    } else if (b2PrismaticJoint* p = prismatic(joint)) {
        p->SetMaxMotorForce(static_cast<float>(maximum));
        p->EnableMotor(true);
        p->SetMotorSpeed(static_cast<float>(speed));
    }
    return joint;
}

KSJointRef KSJoint::setWeldJoint(KSWorld& world, b2Body* body, b2Body* other, std::optional<b2Vec2> anchor,
                                 bool collide) {
    if (!body) return {};
    b2Body* second = orGround(world, other);
    b2WeldJointDef def;
    def.bodyA = body;
    def.bodyB = second;
    // This anchor is a point in the world, unlike the offset of setRotateJoint, which is added to
    // the body's origin: (250, 100) means (2.5, 1) m wherever the body is.
    if (second) def.Initialize(body, second, anchor ? KSManager::getScaleVec(anchor->x, anchor->y) : body->GetWorldCenter());
    def.collideConnected = collide;
    return world.createJoint(def);
}

KSJointRef KSJoint::setLineJoint(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                                 const b2Vec2& anchor, const b2Vec2& axis) {
    // Only the first body may default to the ground; the sliding body has to be given.
    b2Body* a = orGround(world, bodyA);
    if (!a || !bodyB) return {};
    // A wheel joint without a spring is a line joint.
    b2WheelJointDef def;
    def.Initialize(a, bodyB, anchor, axis);
    def.stiffness = def.damping = 0;
    return store(key, world.createJoint(def));
}

KSJointRef KSJoint::setPulleyJoint(KSWorld& world, const std::string& key, b2Body* bodyA, b2Body* bodyB,
                                   const b2Vec2& groundA, const b2Vec2& groundB, const b2Vec2& anchorA,
                                   const b2Vec2& anchorB, double ratio) {
    // Box2D asserts a ratio above b2_epsilon, and the negated test refuses NaN as well. The joint
    // keeps lengthA + ratio * lengthB constant: with ratio 2, bodyB sinking by 1 m lifts bodyA by
    // 2 m.
    if (!bodyA || !bodyB || !(ratio > b2_epsilon)) {
        KSManager::refuse("setPulleyJoint: two bodies and a positive ratio are needed");
        return {};
    }
    b2PulleyJointDef def;
    def.Initialize(bodyA, bodyB, groundA, groundB, anchorA, anchorB, static_cast<float>(ratio));
    return store(key, world.createJoint(def));
}

KSJointRef KSJoint::setGearJoint(KSWorld& world, const std::string& key, const KSJointRef& joint1,
                                 const KSJointRef& joint2, double ratio) {
    if (!joint1 || !joint2) {
        KSManager::refuse("setGearJoint: both joints must be alive");
        return {};
    }
    b2GearJointDef def;
    def.joint1 = joint1;
    def.joint2 = joint2;
    // A gear drives the second body of each joint, so both joints need their moving body second,
    // as setPrismaticJoint arranges it. The gear goes on using the two joints and has to be
    // destroyed before either of them.
    def.bodyA = joint1->GetBodyB();
    def.bodyB = joint2->GetBodyB();
    def.ratio = static_cast<float>(ratio);
    return store(key, world.createJoint(def));
}

void KSJoint::removeJoint(KSWorld& world, const std::string& key) {
    auto it = joint.find(key);
    if (it == joint.end()) return;
    // The handle lives in the table entry, so the joint is destroyed before the entry is erased.
    world.destroyJoint(it->second);
    joint.erase(it);
}

// Reaches only what the table still holds: weld joints, mouse joints and joints whose key was
// later reused stay in the world.
void KSJoint::removeAllJoints(KSWorld& world) {
    for (auto& [key, ref] : joint) world.destroyJoint(ref);
    joint.clear();
}

KSJointRef KSJoint::setMouseJoint(KSWorld& world, b2Body* body, const b2Vec2& target, double maxForce) {
    if (!body) return {};
    b2MouseJointDef def;
    def.bodyA = world.getGroundBody();
    def.bodyB = body;
    // Box2D fixes the grabbed point of the body from this first target, so it must be the point
    // being held; moving the target afterwards pulls that point along. The static ground adds no
    // mass to the spring, so a 1 kg body gets a stiffness of about 987 N/m.
    def.target = target;
    def.maxForce = static_cast<float>(maxForce);
    // Box2D 2.4's mouse joint has no spring by default and then never pulls.
    b2LinearStiffness(def.stiffness, def.damping, static_cast<float>(kMouseFrequency),
                      static_cast<float>(kMouseDamping), def.bodyA, def.bodyB);
    KSJointRef made = world.createJoint(def);
    if (made) body->SetAwake(true);  // a sleeping body would not follow
    return made;
}

// The type is tested first because static_cast checks nothing itself.
b2RevoluteJoint* KSJoint::revolute(b2Joint* j) {
    return j && j->GetType() == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(j) : nullptr;
}

b2PrismaticJoint* KSJoint::prismatic(b2Joint* j) {
    return j && j->GetType() == e_prismaticJoint ? static_cast<b2PrismaticJoint*>(j) : nullptr;
}

b2MouseJoint* KSJoint::mouse(b2Joint* j) {
    return j && j->GetType() == e_mouseJoint ? static_cast<b2MouseJoint*>(j) : nullptr;
}

b2Body* KSJoint::orGround(KSWorld& world, b2Body* body) const { return body ? body : world.getGroundBody(); }

KSJointRef KSJoint::store(const std::string& key, KSJointRef made) {
    // A failed creation leaves an earlier entry under the key as it was.
    if (made) joint[key] = made;
    return made;
}

KSJointRef KSJoint::append(KSJointRef made) {
    if (!made) return made;
    // Takes the lowest number not in use, so gaps are filled: with keys "0" and "2" present the
    // new joint gets "1". An entry whose joint has died still occupies its number until it is
    // removed.
    size_t n = 0;
    while (joint.count(std::to_string(n))) ++n;
    joint[std::to_string(n)] = made;
    return made;
}
