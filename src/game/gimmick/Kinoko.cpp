/*
 * Ties a static physics disc to an image and lets a frog's contact and a tap end in the same
 * wobble. A contact reaches the static contactKinoko, which is given only bodies and gets back to
 * the object through the hook in the mushroom's tag; a tap arrives through the image's listener.
 * The hook, the step and the listener all hold a pointer to this object, so the destructor has to
 * undo each of them.
 */
#include "gimmick/Kinoko.h"

#include <cmath>
#include <string>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "chara/FrogBase.h"
#include "engine/core/Random.h"
#include "engine/display/TouchEvent.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

Kinoko::Kinoko(KSWorld& world, eng::TexturePtr texture, double x, double y, double radius, double rotate) {
    tag_ = std::make_shared<UserData>(ID::KINOKO);
    tag_->func = [this] { startBoundAnimation(); };
    ball.setFix();
    ball.setRestitution(RESTITUTION);
    ball.setBits(1, 0xFFFF);
    ball.setBodyType(b2_staticBody);
    ball.setSize(radius);
    ball.setDefPosition(x, y);
    ball.build(world, tag_);

    // Radius 45 gives 45 / 30 = 1.5. The wobble multiplies its factors by this value too, so it
    // ends at the resting size.
    baseScale = radius / TEXTURE_RADIUS;
    image = std::make_shared<eng::Image>(texture);
    // With the pivot in the middle, the picture can be placed at the body's centre and is turned
    // and scaled about it.
    image->pivotX = image->localWidth() / 2;
    image->pivotY = image->localHeight() / 2;
    image->x = static_cast<float>(x);
    image->y = static_cast<float>(y);
    image->rotation = static_cast<float>(KSManager::getRadianFromRotate(rotate));
    image->setScale(static_cast<float>(baseScale));
    touchListener_ = image->addEventListener(eng::EventType::TOUCH, [this](eng::Event& ev) { touchKinoko(ev); });

    CallBack::addCallBack(this, [this] { process(); });
}

Kinoko::~Kinoko() {
    CallBack::removeCallBack(this);
    if (tag_) tag_->func = nullptr;  // the tag outlives this mushroom until the world is cleared
    if (image) {
        image->removeEventListener(eng::EventType::TOUCH, touchListener_);
        // The tween writes through pointers into the image's scale fields, so it must leave the
        // juggler before the image can be freed.
        Manager::removeTween(image.get(), Manager::JUGGLER_MAIN);
    }
}

std::unique_ptr<Kinoko> Kinoko::read(KSWorld& world, const pugi::xml_node& e) {
    const double radius = StageValue::number(e, "radius");
    if (!(radius > 0 && radius <= StageValue::MAX_SIZE)) {
        StageValue::warn(e, "a mushroom needs a positive radius, not too large; skipped");
        return nullptr;
    }
    const unsigned n = 1 + static_cast<unsigned>(eng::Random::next() * TEXTURE_COUNT);
    auto k = std::make_unique<Kinoko>(world, Asset::getTexture("kinoko" + std::to_string(n)), StageValue::number(e, "x"),
                                      StageValue::number(e, "y"), radius, StageValue::degrees(e, "rotate"));
    // The constructor registers the step and the listener even when the body was refused; dropping
    // k here runs the destructor, which withdraws them.
    if (!k->getBody()) {
        StageValue::warn(e, "the mushroom could not be built; skipped");
        return nullptr;
    }
    return k;
}

void Kinoko::process() {
    if (const b2Body* b = ball.body) {
        image->x = static_cast<float>(b->GetPosition().x * KSManager::SCALE);
        image->y = static_cast<float>(b->GetPosition().y * KSManager::SCALE);
    }
    // A wobble sets the count to 4, so four steps must pass before startBoundAnimation acts again.
    if (touchCount > 0) --touchCount;
}

void Kinoko::startBoundAnimation() {
    if (touchCount > 0) return;
    touchCount = TOUCH_FRAMES;
    SoundManager::playKinoko();
    // A wobble that is still running gives way to the new one.
    Manager::removeTween(image.get(), Manager::JUGGLER_MAIN);
    eng::TweenPtr first, last;
    // The targets come from baseScale, not from the current scale, so an interrupted wobble cannot
    // leave the size changed. With baseScale 1.5 the first tween goes to 0.9 by 2.1 and the last
    // one ends at 1.5 by 1.5.
    for (const WobbleStep& s : WOBBLE) {
        auto t = eng::Tween::create(image.get(), s.seconds, eng::Transition::Linear);
        t->animate(&image->scaleX, static_cast<float>(s.scaleX * baseScale));
        t->animate(&image->scaleY, static_cast<float>(s.scaleY * baseScale));
        if (last)
            last->setNextTween(t);
        else
            first = t;
        last = t;
    }
    // Only the first tween goes to the juggler; the others follow through setNextTween.
    Manager::addJuggler(first, Manager::JUGGLER_MAIN);
}

void Kinoko::touchKinoko(eng::Event& event) {
    auto* touch = dynamic_cast<eng::TouchEvent*>(&event);
    if (touch && touch->getTouch(image.get(), eng::TouchPhase::Began)) startBoundAnimation();
}

bool Kinoko::contactKinoko(b2Body* a, b2Body* b) {
    b2Body* frog = nullptr;
    b2Body* mushroom = nullptr;
    if (UserData::isKind(a, ID::FROG) && UserData::isKind(b, ID::KINOKO)) {
        frog = a;
        mushroom = b;
    } else if (UserData::isKind(b, ID::FROG) && UserData::isKind(a, ID::KINOKO)) {
        frog = b;
        mushroom = a;
    } else {
        return false;
    }
    const b2Vec2 v = frog->GetLinearVelocity();
    const double angle = std::atan2(v.y, v.x);  // a frog at rest goes right
    // Clearing the velocity makes the push independent of the arrival speed; the angle had to be
    // read before. A frog arriving at (3, -4) gets an impulse of (0.6, -0.8) times
    // COIN_POWER_NORMAL.
    frog->SetLinearVelocity(b2Vec2(0, 0));
    frog->ApplyLinearImpulse(b2Vec2(static_cast<float>(std::cos(angle) * FrogBase::COIN_POWER_NORMAL),
                                    static_cast<float>(std::sin(angle) * FrogBase::COIN_POWER_NORMAL)),
                             frog->GetWorldCenter(), true);
    // The hook is null once the mushroom object is gone, while its tagged body can still be in the
    // world.
    if (UserData* tag = UserData::of(mushroom); tag && tag->func) tag->func();
    return false;
}

void Kinoko::destroy(KSWorld&) {
    if (image) image->removeEventListener(eng::EventType::TOUCH, touchListener_);
    // The destructor calls the removal again; with 0 it no longer names the listener already taken
    // off.
    touchListener_ = 0;
}
