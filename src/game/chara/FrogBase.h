#pragma once
// One player frog of a stage: a container showing the frog's skin picture,
// driven by three bodies in the stage world that share one tag (a main box,
// a small bottom box held to it, and the lotus box that becomes the platform
// the frog leaves on a clear point). It knows the frog's faces, starts a shot
// when its flight flag is raised, caps its speed, ends its flight once it
// rests, takes a coin's push, shows a shock, plays the clear landing and can
// be pinned while the player drags a gimmick.
//
// A frog that has landed has no main or bottom body: every body operation on
// it does nothing and its position is its picture's. Handles read null once
// the world has cleared the bodies, so destroying after a world clear
// destroys nothing twice.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "gimmick/UserData.h"
#include "physics/KSBox.h"
#include "physics/KSRef.h"

class KSWorld;
class UserData;

class FrogBase : public eng::Sprite {
public:
    static constexpr double Density = 1;
    static constexpr double Friction = 1;
    static constexpr double Restitution = 0.1;
    static constexpr double DUMPING = 0.2;        // linear damping
    static constexpr double ANGLURDUMPING = 1;    // angular damping of the main body
    static constexpr double MAX_VELOCITY = 4;     // m/s
    static constexpr double COIN_POWER_NORMAL = 0.2;  // N s
    static constexpr double COIN_POWER_RED = 0.35;    // N s
    static constexpr unsigned STATUS_NORMAL = 0;
    static constexpr unsigned STATUS_STONE = 1;
    static constexpr unsigned STATUS_ANGRY = 2;
    static constexpr unsigned STATUS_SHOCK = 3;
    static constexpr unsigned STATUS_HAPPY = 4;
    static constexpr unsigned SKIN_NORMAL = 1;
    static constexpr unsigned SKIN_HAPPY = 2;
    static constexpr unsigned SKIN_ANGRY = 3;
    static constexpr unsigned SKIN_SHOCK = 4;
    static constexpr unsigned SKIN_STONE = 5;
    static constexpr const char* VALUE_Touching = "Touching";
    // Post-solve events counted towards "Touching" (the stage's contact callbacks).
    static constexpr const char* VALUE_touchCount = "touchCount";
    static constexpr unsigned SHOCK_COUNT = 20;
    static constexpr unsigned happyCount = 40;
    // Seconds of the clear landing's four stages.
    static constexpr double CLEAR_RISE_TIME = 2;
    static constexpr double CLEAR_FLIP_TIME = 0.3;
    static constexpr double CLEAR_DROP_TIME = 0.3;
    static constexpr double CLEAR_REST_TIME = 0.5;

    // The texture digit of a status (1 for an unknown one).
    static unsigned skinDigit(unsigned status);

    // The flying bodies of a frog, also built by the shot forecast's copy so
    // that it flies as the frog does: the main box (half extents 16 x 15 px)
    // at (x, y) pixels turned by `angle`, and the bottom box (2 x 1) 14 px
    // below it, held to it by a joint that keeps the two as one. `tag` may be
    // null; the joint is given back.
    static KSJointRef buildFlightBodies(KSWorld& world, KSBox& main, KSBox& bottom, double x, double y, double angle,
                                        const std::shared_ptr<UserData>& tag);

    FrogBase();
    ~FrogBase() override;

    unsigned status = STATUS_NORMAL;
    std::shared_ptr<UserData> userData;
    KSBox body;
    KSBox bottomBody;
    KSBox lotusBody;
    KSJointRef bottomJoint;
    KSJointRef pinJoint;
    eng::ImagePtr image;
    eng::ImagePtr lotus;
    std::string skinName = "Normal";
    std::string smokeName = "Normal";
    double startX = 0, startY = 0;  // pixels
    // The layer that receives the frog's bursts (the stage's frog layer; it
    // outlives the frog). backEffectLayer is kept for the stage and not read.
    eng::Sprite* effectLayer = nullptr;
    eng::Sprite* backEffectLayer = nullptr;
    bool hasClear = false;
    bool clearAnimationFlag = false;
    unsigned animCount = 0;
    double baseScaleX = 1, baseScaleY = 1;

    // Keeps the keys and the start point (pixels) and builds the main, bottom
    // (with its joint) and lotus bodies in `world`; the lotus starts inactive.
    void init(KSWorld& world, const std::string& skinName, const std::string& effectKey, double x, double y);
    void resetPosition();
    // The picture (normal face), placed at the start point; the lotus picture
    // is prepared but not shown.
    void build();
    eng::TexturePtr getTexture() const;
    // Place and turn the container only (pixels, radians).
    void setPosition(double x, double y);
    void setRotate(double radians);
    // The squash-and-croak animation; `delay` in seconds before it starts.
    void happyTweenWithCroak(double delay = 0);
    // The per-frame step; false once the clear landing has begun.
    bool process();
    void invalidate();
    bool isBulletStone() const;
    void setBulletStone(bool flag);
    // True while the frog has its main body (it has not landed, the world
    // has not been cleared under it).
    bool hasBody() const;
    // The main body's origin in pixels; the container's position without one.
    eng::Point getPosition() const;
    // On the main body (m/s, rad/s, N, N s at the world centre, radians).
    void SetLinearVelocity(const eng::Point& v);
    void SetAngularVelocity(double w);
    void ApplyForce(const eng::Point& force);
    void ApplyImpulse(const eng::Point& impulse);
    void setAngle(double radians);
    void setNormal();
    void setAngry();
    void setStone();
    void setHappy();
    // A coin's push (N s).
    void getCoin(const eng::Point& push);
    // The clear landing on the clear point whose base point is (tx, ty)
    // pixels; `func(targetNo)` is called once at its end, 3.1 s later.
    void gotClearoint(KSWorld& world, double tx, double ty, std::function<void(unsigned)> func, unsigned targetNo);
    // Holds the frog in place (a zero-range revolute joint to the ground).
    void setPin(KSWorld& world);
    void removePin(KSWorld& world);
    // Destroys the bodies still in the world, the pin, the glow, the pictures
    // and the frog's tweens. The stage removes the frog from its layer.
    void destroy(KSWorld& world);

private:
    // The truths of the tag that every frame reads, each looked up once: its
    // values never go, and a tag put in place of it is looked up afresh (the
    // one looked up is held, so no other tag can come to stand at its address).
    struct Flags {
        std::shared_ptr<UserData> tag;
        UserData::Value* stone = nullptr;
        UserData::Value* shock = nullptr;
        UserData::Value* touching = nullptr;
    };
    bool flag(UserData::Value* Flags::*which, const char* key) const;
    mutable Flags flags_;

    void setFace(unsigned newStatus);
    void buildBodies(KSWorld& world);
    void startShot();
    eng::SpritePtr burstAt(double r);
    eng::ImagePtr croak_;
};

using FrogBasePtr = std::shared_ptr<FrogBase>;
