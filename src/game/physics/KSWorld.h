#pragma once
// A physics world in the game's terms: one Box2D world (held, not derived
// from) with its ground body, its force controllers, its contact listener and
// the body tags it was given. Every body and joint of the game is created and
// destroyed through it, so that nothing is made or destroyed inside a step,
// handles to bodies and joints read null once these are gone, controllers
// forget destroyed bodies, and a tag stays alive while a body carries it or a
// contact callback can still see it. Requests that Box2D would abort on are
// refused (see KSManager::refuse).
//
// Box2D also runs end-contact callbacks outside a step: while it destroys a
// body, disables one, changes its type, or while the world is cleared. Inside
// such a call (`isBusy`) destroying a body or joint is deferred to the end of
// the outer call, and creating or changing bodies and joints is refused.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "physics/KSRef.h"

namespace eng {
class BodyController;
class Sprite;
}  // namespace eng
class UserData;
class KSDebugDraw;

class KSWorld : private b2DestructionListener {
public:
    // Gravity in m/s^2 (y down); the step settings are those of step().
    explicit KSWorld(double gravityX, double gravityY, double stepTime = 0.033, unsigned iteration = 10,
                     unsigned posIteration = 10);
    KSWorld(const KSWorld&) = delete;
    KSWorld& operator=(const KSWorld&) = delete;
    ~KSWorld() override;

    double gravityX() const { return gravityX_; }
    double gravityY() const { return gravityY_; }
    double stepTime;        // seconds, used by step()
    unsigned iteration;     // velocity iterations, used by step()
    unsigned posIteration;  // position iterations, used by step()

    // The Box2D world, for queries and for changing bodies and joints it holds.
    // Create and destroy through this class, not through it.
    b2World& engine() { return world_; }
    const b2World& engine() const { return world_; }

    // The static anchor at the origin for every joint to the world; it
    // survives clearWorld.
    b2Body* getGroundBody() const { return ground_; }
    // True while Box2D is inside a step (contact callbacks run then).
    bool isLocked() const { return world_.IsLocked(); }
    // True inside a step or inside a destroy, disable, type change or clear
    // of this world (end-contact callbacks may run then).
    bool isBusy() const { return world_.IsLocked() || busy_ > 0; }

    // One step with the world's own settings.
    void step();
    // One step of dt seconds: the controllers act, then Box2D steps (and
    // clears the forces after it). The one way the game steps a world.
    void step(double dt, unsigned velocityIterations, unsigned positionIterations);
    void clearForces() { world_.ClearForces(); }
    // Clears the world and starts its Box2D world anew (gravity and settings
    // kept) with a new ground body; handles of the old ground body follow it.
    // Box2D hands out broad-phase proxies from a free list in the order of the
    // last destroys, and that order orders contacts: a stage built in a
    // renewed world plays the same whatever was built in it before.
    void renew();
    void setStepTime(double seconds) { stepTime = seconds; }
    void setGravity(double gx, double gy);

    // Empties the world: forces cleared, controllers emptied and dropped, tags
    // taken off every body, every body but the ground body destroyed (their
    // joints with them), every joint left destroyed, the tags let go, and a
    // contact listener that does nothing installed. Destroys that end-contact
    // callbacks ask for meanwhile find their bodies gone.
    void clearWorld();

    // Installs the listener (owned from now on); null installs one that does nothing.
    void setContactListener(std::unique_ptr<b2ContactListener> listener);
    void setDefaultContactListener() { setContactListener(nullptr); }

    // Bodies and joints. Creation gives an empty handle, and destruction does
    // nothing, when refused (inside a step, or input Box2D cannot take).
    KSBodyRef createBody(const b2BodyDef& def);
    // Destroys a body of this world (its fixtures and joints go with it); a body
    // that is already gone, or the ground body, is left alone. Its handles read
    // null before Box2D runs the end-contact callbacks of its contacts.
    void destroyBody(b2Body* body);
    // Switches a body on or off, or changes its type; refused while busy.
    void setEnabled(b2Body* body, bool flag);
    void setBodyType(b2Body* body, b2BodyType type);
    KSJointRef createJoint(const b2JointDef& def);
    void destroyJoint(b2Joint* joint);
    // A handle to a body or joint of this world made here (empty otherwise).
    KSBodyRef refOf(b2Body* body) const;
    KSJointRef refOf(b2Joint* joint) const;
    bool contains(const b2Body* body) const;

    // Tags: the body carries `tag` (null takes it off). The world keeps a tag
    // alive while some body of it carries the tag, and until the end of the
    // outer call in which its last body went (its end-contact callbacks see it).
    void setUserData(b2Body* body, std::shared_ptr<UserData> tag);
    // Tags the world keeps alive now.
    std::size_t tagCount() const { return tags_.size(); }

    // Force controllers acting at every step; the world forgets destroyed
    // bodies in them.
    void addController(std::shared_ptr<eng::BodyController> controller);
    void removeController(const eng::BodyController* controller);
    const std::vector<std::shared_ptr<eng::BodyController>>& controllers() const { return controllers_; }
    // True when some controller of this world holds the body.
    bool isControlled(const b2Body* body) const;

    // Debug drawing of the shapes and joints, and of what further b2Draw flags
    // ask for, onto a new container added to `stage`, at 100 px per metre;
    // every step redraws it.
    void setDebugDraw(eng::Sprite& stage, std::uint32_t flags = 0);
    // Redraws the debug picture from the world as it is now.
    void drawDebugData();
    static std::shared_ptr<eng::Sprite> debugSprite;

private:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    void forgetJoint(b2Joint* joint);
    void destroyGearsOver(b2Joint* joint);
    void forgetBody(b2Body* body);
    // Destroys a body at once (the caller holds the world busy).
    void destroyNow(b2Body* body);
    // The tag count of a body goes down; a tag with no body left retires.
    void dropTag(UserData* tag);
    // Runs the destroys deferred while busy and lets retired tags go, once
    // the outermost call ends.
    void leaveBusy();
    bool isDying(const b2Body* body) const;

    // Marks the world busy for the lifetime of the guard.
    struct BusyGuard {
        explicit BusyGuard(KSWorld& w) : world(w) { ++world.busy_; }
        ~BusyGuard() { world.leaveBusy(); }
        KSWorld& world;
    };
    struct TagEntry {
        std::shared_ptr<UserData> tag;
        unsigned bodies = 0;
    };

    b2World world_;
    b2Body* ground_ = nullptr;
    double gravityX_, gravityY_;
    std::unique_ptr<b2ContactListener> listener_;
    std::vector<std::shared_ptr<eng::BodyController>> controllers_;
    std::unordered_map<b2Body*, std::shared_ptr<b2Body*>> bodySlots_;
    std::unordered_map<b2Joint*, std::shared_ptr<b2Joint*>> jointSlots_;
    std::unordered_map<const b2Body*, UserData*> bodyTags_;  // the tag each body carries
    std::unordered_map<const UserData*, TagEntry> tags_;
    std::vector<std::shared_ptr<UserData>> retired_;  // tags let go when the outer call ends
    std::vector<b2Body*> dying_;                       // bodies Box2D is destroying now
    std::vector<b2Body*> pendingBodies_;               // destroys asked for while busy
    std::vector<b2Joint*> pendingJoints_;
    unsigned busy_ = 0;
    unsigned gearCount_ = 0;  // gear joints made here and still alive
    std::unique_ptr<KSDebugDraw> debugDraw_;
};
