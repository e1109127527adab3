/*
 * Runs a frog from its bodies to its landing on a clear point. init() builds the bodies and
 * build() the pictures; after that process() copies the body's place to the sprite each step and
 * changes the face by the flags in userData, the tag the bodies share. A shot is requested by
 * raising the stone flag, which process() answers with startShot(). gotClearoint() destroys the
 * flying bodies and hands the sprite to a chain of tweens, after which process() only returns
 * false. destroy() has to run while the world still exists, since it takes the remaining bodies
 * and joints out of it.
 */
#include "chara/FrogBase.h"

#include <cmath>
#include <numbers>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Filter.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"

namespace {

constexpr const char* kStone = "Stone";
constexpr const char* kShock = "shock";
constexpr const char* kShockCount = "shockCount";
constexpr double kPictureOriginY = 45;  // body origin, pixels below the picture's top edge

b2Vec2 toB2(const eng::Point& p) { return b2Vec2(p.x, p.y); }

// A zero-range revolute joint of `body` to the world's ground body at the
// body's world centre: it holds the body where it is.
KSJointRef pinToGround(KSWorld& world, b2Body* body) {
    b2RevoluteJointDef def = KSJoint::makeRevoluteJointDef(world, body, world.getGroundBody(), body->GetWorldCenter());
    def.enableLimit = true;
    def.lowerAngle = 0;
    def.upperAngle = 0;
    return world.createJoint(def);
}

eng::Juggler* mainClock() { return Manager::getJuggler(Manager::JUGGLER_MAIN); }

}  // namespace

// A status without a picture of its own falls back to the normal skin.
unsigned FrogBase::skinDigit(unsigned s) {
    switch (s) {
        case STATUS_STONE: return SKIN_STONE;
        case STATUS_ANGRY: return SKIN_ANGRY;
        case STATUS_SHOCK: return SKIN_SHOCK;
        case STATUS_HAPPY: return SKIN_HAPPY;
        default: return SKIN_NORMAL;
    }
}

FrogBase::FrogBase() : userData(std::make_shared<UserData>(ID::FROG)) {
    userData->set(kStone, false);
    for (KSBox* b : {&body, &bottomBody, &lotusBody}) {
        b->setDensity(Density);
        b->setFriction(Friction);
        b->setRestitution(Restitution);
    }
}

FrogBase::~FrogBase() = default;

void FrogBase::init(KSWorld& world, const std::string& skin, const std::string& effectKey, double px, double py) {
    skinName = skin;
    smokeName = effectKey;
    startX = px;
    startY = py;
    buildBodies(world);
}

// Shared with FakeFrog so that frog and forecast fly alike. The caller sets density, friction and
// restitution on the boxes beforehand; the returned joint reference is empty if either body could
// not be built.
KSJointRef FrogBase::buildFlightBodies(KSWorld& world, KSBox& main, KSBox& bottom, double x, double y, double angle,
                                       const std::shared_ptr<UserData>& tag) {
    main.setSize(16, 15);
    main.setBits(Bit::CATEGORY_FROG, Bit::MASK_FROG);
    main.setBodyType(2);
    main.setDefPosition(x, y);
    main.setDefAngle(angle);
    main.bodyDef.linearDamping = static_cast<float>(DUMPING);
    main.bodyDef.angularDamping = static_cast<float>(ANGLURDUMPING);
    main.build(world, tag);

    bottom.setSize(2, 1);
    // A mask of 0 keeps this small box from colliding with anything; it only travels with the main
    // box.
    bottom.setBits(1, 0);
    bottom.setBodyType(2);
    // 14 px below the main box's origin in its own turn.
    bottom.setDefPosition(x - 14 * std::sin(angle), y + 14 * std::cos(angle));
    bottom.setDefAngle(angle);
    bottom.bodyDef.linearDamping = static_cast<float>(DUMPING);
    bottom.build(world, tag);
    if (!main.body || !bottom.body) return {};
    b2RevoluteJointDef def = KSJoint::makeRevoluteJointDef(world, main.body, bottom.body, bottom.body->GetWorldCenter());
    // Equal limits leave the joint no play, so the two bodies turn as one.
    def.enableLimit = true;
    def.lowerAngle = 0;
    def.upperAngle = 0;
    return world.createJoint(def);
}

void FrogBase::buildBodies(KSWorld& world) {
    bottomJoint = buildFlightBodies(world, body, bottomBody, startX, startY, 0, userData);

    lotusBody.setSize(75, 10);
    lotusBody.setBits(1, 0xFFFF);
    lotusBody.setBodyType(2);
    lotusBody.setDefPosition(0, 0);
    // The pad stays out of the simulation until the landing ends, when gotClearoint() places it
    // and switches it on.
    lotusBody.bodyDef.enabled = false;
    lotusBody.build(world, userData);
}

// Sprite and body are moved together; moving the sprite alone would last only until the next
// process() copies the body's place back.
void FrogBase::resetPosition() {
    setPosition(startX, startY);
    if (hasBody()) body.setPosition(startX, startY);
}

// init() has to come first, because the skin name and the start position used here are set there.
void FrogBase::build() {
    image = std::make_shared<eng::Image>(Asset::getTextureSkin(skinName + std::to_string(SKIN_NORMAL)));
    addChild(image);
    invalidate();
    resetPosition();
    image->touchable = false;
    lotus = std::make_shared<eng::Image>(Asset::getTexture("lotus_stone"));
    lotus->touchable = false;
}

eng::TexturePtr FrogBase::getTexture() const { return image ? image->texture() : nullptr; }

void FrogBase::setPosition(double px, double py) {
    x = static_cast<float>(px);
    y = static_cast<float>(py);
}

void FrogBase::setRotate(double radians) { rotation = static_cast<float>(radians); }

// Besides the texture this resets scale and pivot, so a change of face also undoes a stretch in
// progress. The pivot puts the body's origin at the middle of the picture's width.
void FrogBase::invalidate() {
    if (!image) return;
    image->setTexture(Asset::getTextureSkin(skinName + std::to_string(skinDigit(status))));
    image->readjustSize();
    image->setScale(1);
    baseScaleX = baseScaleY = 1;
    const eng::TexturePtr& t = image->texture();
    image->pivotX = t ? t->width() / 2 : 0;
    image->pivotY = static_cast<float>(kPictureOriginY);
}

void FrogBase::setFace(unsigned newStatus) {
    status = newStatus;
    invalidate();
}

// Looks the key up once and keeps the pointer to its slot for later steps. The kept pointers
// belong to one tag, so they are dropped when userData is replaced. A missing value, or one that
// is not a bool, reads as false.
bool FrogBase::flag(UserData::Value* Flags::*which, const char* key) const {
    if (flags_.tag != userData) flags_ = {userData};
    UserData::Value*& value = flags_.*which;
    if (!value && userData) value = userData->slot(key);
    const bool* truth = value ? std::get_if<bool>(value) : nullptr;
    return truth && *truth;
}

bool FrogBase::isBulletStone() const { return flag(&Flags::stone, kStone); }

void FrogBase::setBulletStone(bool flag) {
    userData->set(kStone, flag);
    if (!flag) SoundManager::resetCoinCount();
}

bool FrogBase::hasBody() const { return body.body.get() != nullptr; }

// Without a body the sprite's own position is the answer, for example during the clear landing.
eng::Point FrogBase::getPosition() const {
    if (!hasBody()) return eng::Point(x, y);
    const b2Vec2 p = body.getPosition();
    return eng::Point(p.x, p.y);
}

void FrogBase::SetLinearVelocity(const eng::Point& v) {
    if (b2Body* b = body.body) b->SetLinearVelocity(toB2(v));
}

void FrogBase::SetAngularVelocity(double w) {
    if (b2Body* b = body.body) b->SetAngularVelocity(static_cast<float>(w));
}

void FrogBase::ApplyForce(const eng::Point& force) {
    if (b2Body* b = body.body) b->ApplyForce(toB2(force), b->GetWorldCenter(), true);
}

void FrogBase::ApplyImpulse(const eng::Point& impulse) {
    if (b2Body* b = body.body) b->ApplyLinearImpulse(toB2(impulse), b->GetWorldCenter(), true);
}

void FrogBase::setAngle(double radians) {
    if (hasBody()) body.setAngle(radians);
}

void FrogBase::setNormal() {
    status = STATUS_NORMAL;
    animCount = 0;
    invalidate();
    userData->set(kShock, false);
    userData->set(kShockCount, 0.0);
    setBulletStone(false);
}

void FrogBase::setAngry() { setFace(STATUS_ANGRY); }
void FrogBase::setStone() { setFace(STATUS_STONE); }
void FrogBase::setHappy() { setFace(STATUS_HAPPY); }

void FrogBase::startShot() {
    const double power = Manager::getPower() * Manager::impulseVal;
    // y grows downwards, so a shotRad of -pi/2 gives the impulse (0, -power), straight up.
    const eng::Point impulse(static_cast<float>(std::cos(Manager::shotRad) * power),
                             static_cast<float>(std::sin(Manager::shotRad) * power));
    // The stone face also marks the shot as done: process() calls this method only while the flag
    // is up and the face is not stone, so without it every step would shoot again.
    setFace(STATUS_STONE);
    SoundManager::playFrog();
    // The impulse adds to the present velocity, so the frog is stopped first and a shot does not
    // depend on its earlier motion.
    SetLinearVelocity(eng::Point(0, 0));
    SetAngularVelocity(0);
    ApplyImpulse(impulse);
    userData->set(kStone, true);
    // The count towards "Touching" starts again too: left where it stood, the
    // next post-solve of the ground the frog leaves would end its flight on
    // the frame after the shot, while it still rises at full speed.
    userData->set(VALUE_Touching, false);
    userData->set(VALUE_touchCount, 0.0);
}

bool FrogBase::process() {
    // From the start of the clear landing the tweens own the sprite's position, and there is no
    // flying body left to copy.
    if (clearAnimationFlag) return false;
    b2Body* b = body.body;
    if (!b) return true;  // the world was cleared under the frog: nothing to follow
    const b2Vec2 p = body.getPosition();
    x = p.x;
    y = p.y;
    rotation = b->GetAngle();

    const b2Vec2 v = b->GetLinearVelocity();
    const float speed = v.Length();
    // Scaling the whole vector keeps its direction: at twice MAX_VELOCITY both parts are halved.
    if (speed > MAX_VELOCITY) b->SetLinearVelocity(static_cast<float>(MAX_VELOCITY / speed) * v);

    if (isBulletStone() && status != STATUS_STONE) startShot();

    if (status == STATUS_STONE) {
        const double w = b->GetAngularVelocity();
        // A flight ends only when the frog touches something and has almost stopped turning. A
        // frog that still rolls stays stone.
        if (flag(&Flags::touching, VALUE_Touching) && w > -0.1 && w < 0.1) setBulletStone(false);
    }
    // Placed after the landing test so that the normal face returns in the same step in which the
    // flight ends.
    if (!isBulletStone() && status == STATUS_STONE) setFace(STATUS_NORMAL);

    // A shock also ends a flight. While the shocked face shows, this branch is skipped, so the
    // count is not started afresh.
    if (status != STATUS_SHOCK && flag(&Flags::shock, kShock)) {
        setFace(STATUS_SHOCK);
        userData->set(kShockCount, static_cast<double>(SHOCK_COUNT));
        setBulletStone(false);
    }
    // The step that starts the shock already counts, so a count of n brings the normal face back
    // on the nth step.
    if (status == STATUS_SHOCK) {
        double count = userData->getNumber(kShockCount);
        if (count > 0) {
            count -= 1;
            userData->set(kShockCount, count);
            if (count <= 0) {
                userData->set(kShock, false);
                setFace(STATUS_NORMAL);
            }
        }
        // Covers a shock flag that was cleared elsewhere before the count ran out.
        if (!flag(&Flags::shock, kShock)) setFace(STATUS_NORMAL);
    }

    // With animCount at 0 the happy face has no time limit and stays until something else changes
    // it.
    if (status == STATUS_HAPPY && animCount > 0) {
        if (--animCount == 0) setFace(STATUS_NORMAL);
    }
    return true;
}

eng::SpritePtr FrogBase::burstAt(double r) {
    eng::SpritePtr burst = EffectManager::createFromName(smokeName, x, y, r);
    if (!burst || !effectLayer) return burst;
    effectLayer->addChild(burst);
    // The new burst was added last. The swap gives it the frog's old place and puts the frog last,
    // so the frog is drawn over it. This works only between children of the same layer.
    if (effectLayer->contains(this) && parent() == effectLayer) effectLayer->swapChildren(burst.get(), this);
    return burst;
}

void FrogBase::getCoin(const eng::Point& push) {
    b2Body* b = body.body;
    if (!b) return;
    // Stopping first makes the push replace the flight instead of adding to it, so a coin throws
    // the frog equally hard at any speed.
    b->SetLinearVelocity(b2Vec2(0, 0));
    ApplyImpulse(push);
    const b2Vec2 v = b->GetLinearVelocity();
    // The burst follows the velocity the push has just produced. For a push straight up the angle
    // is -pi/2, and the added quarter turn makes it 0.
    burstAt(std::atan2(v.y, v.x) + std::numbers::pi / 2);
    userData->set(kStone, true);
    ApplyForce(eng::Point(0, static_cast<float>(-Manager::GRAVITY / 5 * 2)));
}

// Plays the landing on the clear point at (tx, ty): rise to 100 pixels above it, flip upside down,
// drop, rest, then report targetNo through func. World and step processing are stopped meanwhile
// and released by the last tween. A second call does nothing. `world` must outlive the landing, as
// the last callback still uses it.
void FrogBase::gotClearoint(KSWorld& world, double tx, double ty, std::function<void(unsigned)> func,
                            unsigned targetNo) {
    if (hasClear) return;
    Manager::stopWorld = true;
    Manager::stopProcess = true;
    double mul = 1;
    // The spin has to be read before the body is destroyed; it decides which way the flip turns.
    if (b2Body* b = body.body) mul = b->GetAngularVelocity() < 0 ? -1 : 1;
    // The pin and the bottom joint go with the bodies; forget them first.
    pinJoint.reset();
    bottomJoint.reset();
    bottomBody.destroy(world);
    body.destroy(world);
    clearAnimationFlag = true;
    hasClear = true;
    setHappy();

    if (lotus) {
        lotus->pivotX = lotus->texture() ? lotus->texture()->width() / 2 : 0;
        lotus->pivotY = 0;
        lotus->x = static_cast<float>(tx);
        lotus->y = static_cast<float>(ty + 8);
        lotus->alpha = 0;
        lotus->scaleX = 0;
        if (eng::Sprite* layer = parent()) {
            layer->addChild(lotus);
            // The same swap as in burstAt(): the lotus takes the frog's place in the layer and the
            // frog is drawn over it.
            layer->swapChildren(lotus.get(), this);
        }
    }

    eng::Juggler* clock = mainClock();
    if (!clock) return;
    const float fx = static_cast<float>(tx);
    const float fy = static_cast<float>(ty);
    auto rise = eng::Tween::create(this, CLEAR_RISE_TIME, eng::Transition::Linear);
    rise->moveTo(fx, fy - 100);
    auto flip = eng::Tween::create(this, CLEAR_FLIP_TIME, eng::Transition::Linear);
    flip->rotateTo(static_cast<float>(std::numbers::pi * mul));
    // A tumbling frog's angle may be many turns: the flip starts from the
    // same angle within one turn, so it turns less than a full turn.
    flip->onStart = [this] { rotation = static_cast<float>(std::remainder(rotation, 2 * std::numbers::pi)); };
    flip->onComplete = [this] {
        setStone();
        if (!lotus) return;
        auto show = eng::Tween::create(lotus.get(), CLEAR_FLIP_TIME, eng::Transition::EaseOut);
        show->animate(&lotus->alpha, 1).animate(&lotus->scaleX, 1);
        Manager::addJuggler(show, Manager::JUGGLER_MAIN);
    };
    auto drop = eng::Tween::create(this, CLEAR_DROP_TIME, eng::Transition::EaseInBack);
    drop->moveTo(fx, fy - 8);
    drop->onComplete = [this] {
        SoundManager::play("stone");
        burstAt(0);
        EffectManager::process(effectLayer);
        if (image) image->filter = std::make_shared<eng::GlowFilter>(0xFFFF00, 0.5f, 1.f, 1.f, 1.f);
    };
    // This tween animates nothing and serves as a timer. Its target is the frog, so destroy()
    // removes it together with the moving ones.
    auto rest = eng::Tween::create(this, CLEAR_REST_TIME, eng::Transition::Linear);
    KSWorld* w = &world;
    rest->onComplete = [this, w, fx, fy, func = std::move(func), targetNo] {
        if (func) func(targetNo);
        // The pad becomes solid under the landed frog. It must be moved before it is pinned,
        // because the pin is set at the body's centre of that moment.
        if (lotusBody.body) {
            lotusBody.setPosition(fx, fy + 16);
            lotusBody.setActive(true);
            pinToGround(*w, lotusBody.body);
        }
        Manager::stopWorld = false;
        Manager::stopProcess = false;
    };
    // Each tween starts the next one when it ends, so only the first is given to the clock.
    drop->setNextTween(rest);
    flip->setNextTween(drop);
    rise->setNextTween(flip);
    clock->add(rise);
}

// Squeezes and stretches the picture in six steps lasting 0.39 seconds together, starting after
// `delay`. The last step returns to the base scale, so repeated croaks do not add up to a lasting
// distortion.
void FrogBase::happyTweenWithCroak(double delay) {
    if (!image) return;
    struct Step {
        double seconds, sx, sy;
    };
    static constexpr Step steps[] = {{0.08, 0.6, 1.4}, {0.08, 1.2, 0.8}, {0.08, 0.8, 1.2},
                                     {0.05, 1.1, 0.9}, {0.05, 0.9, 1.1}, {0.05, 1, 1}};
    eng::TweenPtr first, last;
    for (const Step& s : steps) {
        auto t = eng::Tween::create(image.get(), s.seconds, eng::Transition::Linear);
        t->animate(&image->scaleX, static_cast<float>(baseScaleX * s.sx))
            .animate(&image->scaleY, static_cast<float>(baseScaleY * s.sy));
        if (last) last->setNextTween(t);
        else first = t;
        last = t;
    }
    first->setDelay(delay);
    // The delay picks the bubble: 0.5 gives 50, even, and shows "Croak_on"; 0.25 gives 25 and
    // shows "Croak".
    const bool even = static_cast<long long>(delay * 100) % 2 == 0;
    first->onStart = [this, even] {
        setHappy();
        animCount = happyCount;
        SoundManager::playFrog();
        if (croak_) croak_->removeFromParent(true);
        croak_ = std::make_shared<eng::Image>(Asset::getTexture(even ? "Croak_on" : "Croak"));
        croak_->touchable = false;
        if (const auto& t = croak_->texture()) {
            croak_->pivotX = t->width() / 2;
            // Puts the bubble's lower edge 32 pixels above the frog's origin.
            croak_->pivotY = t->height() + 32;
        }
        addChild(croak_);
        auto hold = eng::Tween::create(croak_.get(), 1.2, eng::Transition::Linear);
        eng::Image* bubble = croak_.get();
        hold->onComplete = [this, bubble] {
            // A later croak may have put a new bubble in place of this one; the old timer must not
            // remove it.
            if (croak_.get() != bubble) return;
            croak_->removeFromParent(true);
            croak_.reset();
        };
        Manager::addJuggler(hold, Manager::JUGGLER_MAIN);
    };
    Manager::addJuggler(first, Manager::JUGGLER_MAIN);
}

// Does nothing when a pin already holds the frog, so there is at most one pin joint to remove
// later.
void FrogBase::setPin(KSWorld& world) {
    if (hasClear || !hasBody() || pinJoint) return;
    pinJoint = pinToGround(world, body.body);
}

void FrogBase::removePin(KSWorld& world) {
    // The reference is empty when the joint has already gone with its body, so only a living joint
    // is destroyed.
    if (b2Joint* j = pinJoint.get()) world.destroyJoint(j);
    pinJoint.reset();
}

void FrogBase::destroy(KSWorld& world) {
    // The pin is removed while its body still exists; the bodies follow after the joint references
    // are cleared.
    removePin(world);
    bottomJoint.reset();
    lotusBody.destroy(world);
    bottomBody.destroy(world);
    body.destroy(world);
    // The callbacks of these tweens hold a bare pointer to the frog. The landing runs on the frog
    // itself and the croak on its image, so both targets have to be cleared.
    Manager::removeTween(this, Manager::JUGGLER_MAIN);
    if (image) {
        image->filter.reset();
        Manager::removeTween(image.get(), Manager::JUGGLER_MAIN);
    }
    if (lotus) {
        Manager::removeTween(lotus.get(), Manager::JUGGLER_MAIN);
        // The lotus hangs in the frog's parent layer, not under the frog, so removeChildren()
        // below would not reach it.
        lotus->removeFromParent(true);
    }
    croak_.reset();
    removeChildren(true);
    eng::Juggler::forgetTargetEverywhere(this);
}
