/*
 * Keeps several maps and queues in step with one Box2D world, so that outside holders learn of
 * each body and joint that ends. Creation checks its input first, then files the new pointer in a
 * shared slot; destruction empties that slot before Box2D frees the object. Calls that can set off
 * end-contact callbacks hold a BusyGuard, and destroys asked for meanwhile wait in pending lists
 * that leaveBusy works off when the outermost guard ends. Tags are counted per body and pass
 * through a retired list, so a callback still running can read them.
 */
#include "physics/KSWorld.h"

#include <new>

#include <algorithm>
#include <cmath>

#include "engine/display/Sprite.h"
#include "engine/physics/BodyController.h"
#include "gimmick/UserData.h"
#include "physics/KSDebugDraw.h"
#include "physics/KSManager.h"

std::shared_ptr<eng::Sprite> KSWorld::debugSprite;

namespace {

// False for NaN as well as for either infinity, in either coordinate.
bool finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Limits that Box2D asserts on (prismatic) or silently mangles (the others).
const char* jointDefFault(const b2JointDef& def) {
    // The type field alone decides the casts below, so a definition must carry the type of its
    // real class. Types without a case pass unchecked.
    switch (def.type) {
    case e_revoluteJoint: {
        const auto& d = static_cast<const b2RevoluteJointDef&>(def);
        // The comparison is negated on purpose: with a NaN limit, lower <= upper is false, so the
        // joint is refused, whereas lower > upper would let it through. Equal limits pass.
        if (d.enableLimit && !(d.lowerAngle <= d.upperAngle)) return "revolute joint with lower limit above upper";
        break;
    }
    case e_prismaticJoint: {
        const auto& d = static_cast<const b2PrismaticJointDef&>(def);
        if (d.enableLimit && !(d.lowerTranslation <= d.upperTranslation))
            return "prismatic joint with lower limit above upper";
        // Both sides are squared, so this refuses an axis whose length is b2_epsilon or less;
        // Box2D could not normalise it to a direction.
        if (!finite(d.localAxisA) || d.localAxisA.LengthSquared() <= b2_epsilon * b2_epsilon)
            return "prismatic joint without an axis";
        break;
    }
    case e_wheelJoint: {
        const auto& d = static_cast<const b2WheelJointDef&>(def);
        if (d.enableLimit && !(d.lowerTranslation <= d.upperTranslation))
            return "wheel joint with lower limit above upper";
        if (!finite(d.localAxisA) || d.localAxisA.LengthSquared() <= b2_epsilon * b2_epsilon)
            return "wheel joint without an axis";
        break;
    }
    case e_distanceJoint: {
        const auto& d = static_cast<const b2DistanceJointDef&>(def);
        if (!(d.minLength <= d.maxLength)) return "distance joint with minimum length above maximum";
        if (!std::isfinite(d.length)) return "distance joint without a length";
        break;
    }
    case e_mouseJoint: {
        const auto& d = static_cast<const b2MouseJointDef&>(def);
        if (!finite(d.target) || !(d.maxForce >= 0)) return "mouse joint without a target or with a negative force";
        break;
    }
    case e_gearJoint: {
        const auto& d = static_cast<const b2GearJointDef&>(def);
        // Comes before the loop, which reads through both pointers.
        if (!d.joint1 || !d.joint2) return "gear joint without its two joints";
        for (b2Joint* j : {d.joint1, d.joint2}) {
            if (j->GetType() != e_revoluteJoint && j->GetType() != e_prismaticJoint)
                return "gear joint over a joint that is neither revolute nor prismatic";
            if (j->GetBodyB()->GetType() != b2_dynamicBody)
                return "gear joint over a joint whose second body does not move";
        }
        // Box2D links the gear into the edges of the bodies given here but
        // works on the coupled joints' second bodies: they must agree.
        if (d.bodyA != d.joint1->GetBodyB() || d.bodyB != d.joint2->GetBodyB())
            return "gear joint whose bodies are not its joints' second bodies";
        if (d.ratio == 0 || !std::isfinite(d.ratio)) return "gear joint with a zero ratio";
        break;
    }
    case e_pulleyJoint: {
        const auto& d = static_cast<const b2PulleyJointDef&>(def);
        // Written as a negated greater-than, so NaN is refused together with zero and negative
        // ratios.
        if (!(d.ratio > b2_epsilon)) return "pulley joint with a ratio that is not positive";
        break;
    }
    default:
        break;
    }
    return nullptr;
}

}  // namespace

KSWorld::KSWorld(double gravityX, double gravityY, double stepSeconds, unsigned velocityIterations,
                 unsigned positionIterations)
    : stepTime(stepSeconds),
      iteration(velocityIterations),
      posIteration(positionIterations),
      world_(b2Vec2(static_cast<float>(gravityX), static_cast<float>(gravityY))),
      gravityX_(gravityX),
      gravityY_(gravityY) {
    world_.SetAllowSleeping(true);
    world_.SetContinuousPhysics(true);
    // Box2D then reports the joints and fixtures that go down with a body, which is how their
    // handles get emptied.
    world_.SetDestructionListener(this);
    setDefaultContactListener();
    b2BodyDef groundDef;  // static, at the origin, no fixtures
    ground_ = world_.CreateBody(&groundDef);
    // The ground body does not come from createBody, so its slot is filed by hand; refOf can then
    // hand out handles to it.
    bodySlots_.emplace(ground_, std::make_shared<b2Body*>(ground_));
}

KSWorld::~KSWorld() {
    // Handles share the slots and may outlive the world, so each slot is emptied before the bodies
    // go.
    for (auto& [body, slot] : bodySlots_) *slot = nullptr;
    for (auto& [joint, slot] : jointSlots_) *slot = nullptr;
    for (auto& controller : controllers_) controller->clear();
    // Members are destroyed in reverse order of declaration, so the contact listener and the debug
    // drawer go before world_. Taking the raw pointers out first leaves Box2D with none to a dead
    // object.
    world_.SetDestructionListener(nullptr);
    world_.SetContactListener(nullptr);
    world_.SetDebugDraw(nullptr);
}

void KSWorld::step() { step(stepTime, iteration, posIteration); }

void KSWorld::step(double dt, unsigned velocityIterations, unsigned positionIterations) {
    if (world_.IsLocked()) return KSManager::refuse("a step inside a step");
    // The negated test also catches NaN. A step of zero seconds is allowed.
    if (!(dt >= 0) || !std::isfinite(dt)) return KSManager::refuse("a step of no valid length");
    const float seconds = static_cast<float>(dt);
    // Box2D clears forces after every step, so the controllers push right before it.
    for (const auto& controller : controllers_) controller->step(world_, seconds);
    world_.Step(seconds, static_cast<int32>(velocityIterations), static_cast<int32>(positionIterations));
    // A contact callback may have replaced a tag during the step, and the old one was kept for the
    // callbacks after it. If a guard is still open, leaveBusy releases the tags instead.
    if (busy_ == 0) retired_.clear();
    if (debugDraw_) drawDebugData();
}

void KSWorld::setGravity(double gx, double gy) {
    gravityX_ = gx;
    gravityY_ = gy;
    world_.SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

void KSWorld::clearWorld() {
    if (world_.IsLocked()) return KSManager::refuse("clearing a world inside its step");
    if (busy_ > 0) return KSManager::refuse("clearing a world inside a destroy or clear of it");
    // Lasts to the end of the function, so pending destroys and retired tags are dealt with only
    // after the default listener is in place.
    BusyGuard guard(*this);
    world_.ClearForces();
    // Controllers are shared and may live on elsewhere, so each is emptied before this world lets
    // go of it.
    for (const auto& controller : controllers_) controller->clear();
    controllers_.clear();
    // Tags come off first: end-of-contact callbacks during the clearing see
    // untagged bodies. Destroys they ask for wait for the end of the clearing,
    // so the walk's next body stays valid.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->GetUserData().pointer = 0;
    for (b2Body* b = world_.GetBodyList(); b;) {
        // Read before the destroy, which frees b.
        b2Body* next = b->GetNext();
        if (b != ground_) destroyNow(b);
        b = next;
    }
    // Every joint has a body besides the ground body, so none should be left.
    while (b2Joint* j = world_.GetJointList()) {
        // Must come first: it reads the joint's type, and b2World::DestroyJoint does not call
        // SayGoodbye, so nothing else would empty the handle.
        forgetJoint(j);
        world_.DestroyJoint(j);
    }
    // destroyNow has already retired tags whose last body went. This takes what is left, such as a
    // tag on the ground body, which survives the clearing.
    for (auto& [key, entry] : tags_) retired_.push_back(std::move(entry.tag));
    tags_.clear();
    bodyTags_.clear();
    // Installed last, so the previous listener still receives the end-contact callbacks of the
    // clearing.
    setDefaultContactListener();
}

void KSWorld::renew() {
    if (isBusy()) return KSManager::refuse("renewing a world inside a step, destroy or clear");
    // The ground body counts as one, so a count above 1 means that there are others.
    if (world_.GetBodyCount() > 1 || world_.GetJointCount() > 0) clearWorld();
    const b2Vec2 gravity = world_.GetGravity();
    std::shared_ptr<b2Body*> groundSlot;
    // The ground slot is taken out of the map before the loop below empties the rest; old ground
    // handles share it and will see the new body.
    if (auto it = bodySlots_.find(ground_); it != bodySlots_.end()) {
        groundSlot = it->second;
        bodySlots_.erase(it);
    }
    for (auto& [body, slot] : bodySlots_) *slot = nullptr;
    bodySlots_.clear();
    world_.SetDestructionListener(nullptr);
    world_.~b2World();
    // The new world is built in the same storage, so world_ keeps its address. Gravity was copied
    // beforehand because the old world is gone by now; the sleeping, continuous physics and
    // listener settings start afresh and are set again below.
    new (&world_) b2World(gravity);
    world_.SetAllowSleeping(true);
    world_.SetContinuousPhysics(true);
    world_.SetDestructionListener(this);
    setDefaultContactListener();
    b2BodyDef groundDef;
    ground_ = world_.CreateBody(&groundDef);
    if (!groundSlot) groundSlot = std::make_shared<b2Body*>();
    *groundSlot = ground_;
    bodySlots_.emplace(ground_, groundSlot);
}

void KSWorld::setContactListener(std::unique_ptr<b2ContactListener> listener) {
    // Replacing the listener frees the old one, which Box2D may be calling at that moment. The
    // test is for the lock and not for isBusy, because clearWorld calls this under its own guard.
    if (world_.IsLocked()) return KSManager::refuse("replacing the contact listener inside a step");
    listener_ = listener ? std::move(listener) : std::make_unique<b2ContactListener>();
    world_.SetContactListener(listener_.get());
}

KSBodyRef KSWorld::createBody(const b2BodyDef& def) {
    if (isBusy()) {
        KSManager::refuse(world_.IsLocked() ? "creating a body inside a step"
                                            : "creating a body inside a destroy or clear");
        return {};
    }
    // Box2D asserts on such values, so they are stopped here.
    if (!finite(def.position) || !std::isfinite(def.angle) || !finite(def.linearVelocity) ||
        !std::isfinite(def.angularVelocity)) {
        KSManager::refuse("a body placed or moving at a value that is not a number");
        return {};
    }
    b2Body* body = world_.CreateBody(&def);
    // The map and every handle made from it share this one slot; writing null to it once reaches
    // all holders.
    auto slot = std::make_shared<b2Body*>(body);
    bodySlots_[body] = slot;
    return KSBodyRef(slot);
}

void KSWorld::destroyBody(b2Body* body) {
    // contains compares addresses without reading through the pointer, so one that is already gone
    // is dropped quietly, even inside a step where a live body would be refused.
    if (!body || body == ground_ || !contains(body)) return;
    if (world_.IsLocked()) return KSManager::refuse("destroying a body inside a step");
    if (busy_ > 0) {
        // An end-contact callback inside another destroy or a clear: later.
        if (std::find(pendingBodies_.begin(), pendingBodies_.end(), body) == pendingBodies_.end())
            pendingBodies_.push_back(body);
        return;
    }
    BusyGuard guard(*this);
    destroyNow(body);
}

void KSWorld::destroyNow(b2Body* body) {
    // Box2D destroys the joints on the body but not the gears over them.
    if (gearCount_ > 0) {
        std::vector<b2Joint*> coupled;
        for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
            if (e->joint->GetType() != e_gearJoint) coupled.push_back(e->joint);
        for (b2Joint* j : coupled) destroyGearsOver(j);
    }
    // Handles read null before Box2D runs the end-contact callbacks.
    forgetBody(body);
    // While Box2D runs the end-contact callbacks the body is still in its list though its slot is
    // gone. This entry makes contains deny it, so a callback cannot queue it for a second destroy
    // or tag it again.
    dying_.push_back(body);
    world_.DestroyBody(body);
    dying_.pop_back();
}

void KSWorld::setEnabled(b2Body* body, bool flag) {
    if (!contains(body)) return KSManager::refuse("switching a body that is not in this world");
    if (isBusy()) return KSManager::refuse("switching a body inside a step, destroy or clear");
    // With nothing to change, no guard is taken.
    if (body->IsEnabled() == flag) return;
    // Switching a body off ends its contacts, and the guard makes destroys asked for by those
    // callbacks wait until SetEnabled has returned.
    BusyGuard guard(*this);
    body->SetEnabled(flag);
}

void KSWorld::setBodyType(b2Body* body, b2BodyType type) {
    if (!contains(body)) return KSManager::refuse("changing the type of a body that is not in this world");
    if (isBusy()) return KSManager::refuse("changing a body's type inside a step, destroy or clear");
    if (body == ground_) return KSManager::refuse("changing the type of the ground body");
    BusyGuard guard(*this);
    body->SetType(type);
}

void KSWorld::leaveBusy() {
    if (busy_ > 0) --busy_;
    // Guards nest, and only the outermost one goes on: at a count of 2 this leaves 1 and returns.
    if (busy_ > 0) return;
    while (!pendingBodies_.empty() || !pendingJoints_.empty()) {
        // The lists are swapped into locals because destroyBody takes a guard of its own and comes
        // back here. Say A and B wait, and destroying A makes a callback ask for B: B joins the
        // emptied member list, goes when A's guard ends, and the outer loop then finds it gone and
        // skips it.
        std::vector<b2Joint*> joints;
        joints.swap(pendingJoints_);
        std::vector<b2Body*> bodies;
        bodies.swap(pendingBodies_);
        for (b2Joint* j : joints) destroyJoint(j);
        for (b2Body* b : bodies) destroyBody(b);  // gone already: skipped
    }
    retired_.clear();
}

bool KSWorld::isDying(const b2Body* body) const {
    return std::find(dying_.begin(), dying_.end(), body) != dying_.end();
}

// The tests run in order: the state of the world, then the bodies, then the limits of the joint
// type. jointDefFault is reached only with two different bodies of this world.
KSJointRef KSWorld::createJoint(const b2JointDef& def) {
    const char* fault = nullptr;
    if (world_.IsLocked())
        fault = "creating a joint inside a step";
    else if (busy_ > 0)
        fault = "creating a joint inside a destroy or clear";
    else if (!def.bodyA || !def.bodyB || !contains(def.bodyA) || !contains(def.bodyB))
        fault = "a joint to a body that is not in this world";
    else if (def.bodyA == def.bodyB)
        fault = "a joint of a body to itself";
    else
        fault = jointDefFault(def);
    if (fault) {
        KSManager::refuse(fault);
        return {};
    }
    b2Joint* joint = world_.CreateJoint(&def);
    // Lets destroyNow and destroyGearsOver skip their searches while no gear exists; forgetJoint
    // counts back down.
    if (def.type == e_gearJoint) ++gearCount_;
    auto slot = std::make_shared<b2Joint*>(joint);
    jointSlots_[joint] = slot;
    return KSJointRef(slot);
}

void KSWorld::destroyJoint(b2Joint* joint) {
    if (!joint) return;
    bool alive = jointSlots_.count(joint) != 0;
    // Finds joints made on the Box2D world directly, which have no slot. Only addresses are
    // compared, so a pointer to a destroyed joint is not read.
    for (b2Joint* j = world_.GetJointList(); j && !alive; j = j->GetNext()) alive = j == joint;
    if (!alive) return;
    if (world_.IsLocked()) return KSManager::refuse("destroying a joint inside a step");
    if (busy_ > 0) {
        if (std::find(pendingJoints_.begin(), pendingJoints_.end(), joint) == pendingJoints_.end())
            pendingJoints_.push_back(joint);
        return;
    }
    // Gears go first, then the handles are emptied, then the joint is freed; forgetJoint still
    // reads the joint, so it cannot come after.
    destroyGearsOver(joint);
    forgetJoint(joint);
    world_.DestroyJoint(joint);
}

void KSWorld::destroyGearsOver(b2Joint* joint) {
    if (gearCount_ == 0 || joint->GetType() == e_gearJoint) return;
    // A gear joint keeps pointers to the joints it couples: it goes first.
    std::vector<b2Joint*> gears;
    // Gears are gathered before any is destroyed, since destroying one inside the walk would free
    // the node that GetNext is read from. The recursion ends at once, because a gear passed to
    // this method returns at the top.
    for (b2Joint* j = world_.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_gearJoint) continue;
        auto* gear = static_cast<b2GearJoint*>(j);
        if (gear->GetJoint1() == joint || gear->GetJoint2() == joint) gears.push_back(gear);
    }
    for (b2Joint* gear : gears) destroyJoint(gear);
}

KSBodyRef KSWorld::refOf(b2Body* body) const {
    auto it = bodySlots_.find(body);
    // A body made on the Box2D world directly has no slot and gives an empty handle, although
    // contains answers true for it.
    return it == bodySlots_.end() ? KSBodyRef() : KSBodyRef(it->second);
}

KSJointRef KSWorld::refOf(b2Joint* joint) const {
    auto it = jointSlots_.find(joint);
    return it == jointSlots_.end() ? KSJointRef() : KSJointRef(it->second);
}

bool KSWorld::contains(const b2Body* body) const {
    // The dying test comes before both lookups because Box2D's own list still holds such a body.
    if (!body || isDying(body)) return false;
    if (bodySlots_.count(const_cast<b2Body*>(body))) return true;
    // Bodies made on the Box2D world directly: compare addresses only.
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        if (b == body) return true;
    return false;
}

void KSWorld::setUserData(b2Body* body, std::shared_ptr<UserData> tag) {
    if (!contains(body)) return KSManager::refuse("a tag for a body that is not in this world");
    UserData* previous = nullptr;
    if (auto it = bodyTags_.find(body); it != bodyTags_.end()) {
        // Setting the same tag again must not raise its count, or it would outlive its last body.
        if (it->second == tag.get()) return;
        previous = it->second;
        bodyTags_.erase(it);
    }
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(tag.get());
    if (tag) {
        // Creates an entry with a count of zero on first use; later bodies with the same tag only
        // raise the count. With X on bodies A and B the count is 2; giving A another tag leaves 1,
        // and X stays alive through B.
        TagEntry& entry = tags_[tag.get()];
        if (!entry.tag) entry.tag = tag;
        ++entry.bodies;
        bodyTags_[body] = tag.get();
    }
    // Done last, when the body already points to its new tag or to none, so it is not left
    // pointing at a tag that has been released.
    if (previous) dropTag(previous);
}

void KSWorld::dropTag(UserData* tag) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return;
    if (it->second.bodies > 1) {
        --it->second.bodies;
        return;
    }
    // Callbacks of the call in progress may still read it: it goes at its end.
    retired_.push_back(std::move(it->second.tag));
    tags_.erase(it);
    // Outside a step or guarded call no callback is running, so the tag is let go at once.
    if (!isBusy()) retired_.clear();
}

void KSWorld::addController(std::shared_ptr<eng::BodyController> controller) {
    if (!controller) return;
    // A controller added twice would otherwise act twice in each step.
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) return;
    controllers_.push_back(std::move(controller));
}

void KSWorld::removeController(const eng::BodyController* controller) {
    if (world_.IsLocked()) return KSManager::refuse("removing a controller inside a step");
    // The controller is dropped but not emptied, unlike in clearWorld, so it keeps the bodies it
    // holds.
    std::erase_if(controllers_, [controller](const auto& c) { return c.get() == controller; });
}

bool KSWorld::isControlled(const b2Body* body) const {
    return std::any_of(controllers_.begin(), controllers_.end(),
                       [body](const auto& c) { return c->hasBody(body); });
}

void KSWorld::setDebugDraw(eng::Sprite& stage, std::uint32_t flags) {
    // debugSprite is static and so shared by all worlds: a new picture replaces the one before,
    // whichever world had set it.
    if (debugSprite && debugSprite->parent()) debugSprite->parent()->removeChild(debugSprite.get());
    debugSprite = std::make_shared<eng::Sprite>();
    debugSprite->touchable = false;
    stage.addChild(debugSprite);
    debugDraw_ = std::make_unique<KSDebugDraw>(*debugSprite, KSManager::SCALE);
    // Shapes and joints always, and whatever else the flags ask for.
    debugDraw_->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit | flags);
    // Box2D keeps only the raw pointer; debugDraw_ owns the drawer.
    world_.SetDebugDraw(debugDraw_.get());
}

void KSWorld::drawDebugData() {
    if (!debugDraw_) return;
    debugDraw_->begin();
    world_.DebugDraw();
    debugDraw_->end();
}

// Box2D calls this just before it frees a joint that goes with its body, while the joint's type
// can still be read.
void KSWorld::SayGoodbye(b2Joint* joint) { forgetJoint(joint); }

void KSWorld::SayGoodbye(b2Fixture* fixture) {
    // Box2D says goodbye to each fixture of a body it is destroying, also when
    // the body was destroyed on the Box2D world directly.
    forgetBody(fixture->GetBody());
}

void KSWorld::forgetJoint(b2Joint* joint) {
    // The test against zero keeps the unsigned count from wrapping round.
    if (joint->GetType() == e_gearJoint && gearCount_ > 0) --gearCount_;
    auto it = jointSlots_.find(joint);
    if (it == jointSlots_.end()) return;
    *it->second = nullptr;
    jointSlots_.erase(it);
}

// Can run several times for one body: destroyNow calls it once and SayGoodbye once per fixture, so
// a body with three fixtures gets four calls. From the second on, the tag and slot lookups find
// nothing, and the tag's count falls only once.
void KSWorld::forgetBody(b2Body* body) {
    for (const auto& controller : controllers_) controller->forgetBody(body);
    if (auto tag = bodyTags_.find(body); tag != bodyTags_.end()) {
        // Copied out first, since erasing the entry ends the iterator.
        UserData* t = tag->second;
        bodyTags_.erase(tag);
        dropTag(t);
    }
    auto it = bodySlots_.find(body);
    if (it == bodySlots_.end()) return;
    *it->second = nullptr;
    bodySlots_.erase(it);
}
