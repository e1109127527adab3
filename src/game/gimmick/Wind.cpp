/*
 * Builds a fan with a sensor rectangle in front of it, accelerates bodies inside through a
 * controller, and draws drifting streaks. make stores the controller in the sensor's tag under
 * "controller", and the static contact callbacks find the wind's side of a contact by its kind and
 * attach or detach the other body. process runs on the non-stop list and hands new streaks to one
 * WindStreaks pass on the effect clock. The controller leaves the world through
 * removeAllControllBody, not through the destructor.
 */
#include "gimmick/Wind.h"

#include <cmath>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/physics/ConstantAccelController.h"
#include "gimmick/ForceAreaContact.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr float STREAK_ALPHA = 0.8f;
}  // namespace

Wind::~Wind() {
    CallBack::removeNonStopCallBack(this);
    // The effect clock shares the pass, so dropping our pointer would not end it; stop marks it
    // complete.
    if (streaks) streaks->stop();
}

std::unique_ptr<Wind> Wind::read(KSWorld& world, const pugi::xml_node& e) {
    auto n = [&](const char* name) { return StageValue::number(e, name); };
    const double width = n("width"), length = n("length"), power = n("windPower");
    if (width <= 0 || length <= 0) {
        StageValue::warn(e, "a wind area needs a width and a length above 0; skipped");
        return nullptr;
    }
    if (power <= 0) {
        StageValue::warn(e, "a windPower of 0 or less blows nothing; skipped");
        return nullptr;
    }
    auto wind = std::make_unique<Wind>();
    wind->make(world, n("baseBoxX"), n("baseBoxY"), width, length, StageValue::degrees(e, "rotate"), power);
    // The body exists only after make has run, so this check comes last; dropping the wind also
    // takes it off the per-frame list.
    if (!wind->box.body) return nullptr;
    return wind;
}

void Wind::make(KSWorld& world, double baseBoxX, double baseBoxY, double width_, double length_, double rotate,
                double windPower) {
    world_ = &world;
    const double theta = rotate * PI / 180;
    const double dx = std::cos(theta), dy = std::sin(theta);
    sprite = std::make_shared<eng::Sprite>();
    effectSprite = std::make_shared<eng::Sprite>();
    auto tag = std::make_shared<UserData>(ID::WIND);

    box.setFix();
    box.setSize(width_ / 2, length_ / 2);
    box.fixDef.isSensor = true;
    box.setBodyType(0);
    // The box is placed by its centre, half a length downwind of the base. Base (100, 200), length
    // 400 and rotate 0 give (300, 200).
    box.setDefPosition(baseBoxX + dx * length_ / 2, baseBoxY + dy * length_ / 2);
    // The length lies along the box's own y axis, so a wind blowing down (90) needs no turn.
    box.setDefRotate(rotate - 90);
    box.build(world, tag);

    controller = std::make_shared<eng::ConstantAccelController>(
        b2Vec2(static_cast<float>(dx * windPower), static_cast<float>(dy * windPower)));
    world.addController(controller);
    // Stored as the base type because UserData::get finds a value only under its exact variant
    // type.
    tag->set("controller", std::static_pointer_cast<eng::BodyController>(controller));

    // Local frame of the picture: +y along the wind, x across it from 0 to width.
    sprite->pivotX = static_cast<float>(width_ / 2);
    sprite->pivotY = 0;
    sprite->rotation = static_cast<float>(theta - PI / 2);
    sprite->setPosition(static_cast<float>(baseBoxX), static_cast<float>(baseBoxY));
    sprite->addChild(effectSprite);
    auto fan = std::make_shared<eng::Image>(Asset::getTexture("wind_on"));
    fan->touchable = false;
    // Half a turn about the far corner leaves the fan upside down but still covering x from 0 to
    // its width and y from 0 to its height, so it starts at the base line.
    fan->pivotX = fan->localWidth();
    fan->pivotY = fan->localHeight();
    fan->rotation = static_cast<float>(PI);
    if (fan->localWidth() > 0) fan->setScale(static_cast<float>(width_ / fan->localWidth()));
    sprite->addChild(fan);
    // Streaks are born at the fan's outer edge instead of under it.
    effectSprite->y = fan->localHeight() * fan->scaleY;
    sprite->touchable = false;

    width = width_;
    length = length_;
    CallBack::addNonStopCallBack(this, [this] { process(); });
    // Stronger wind means faster streaks: a windPower of 3 gives 2 seconds. read lets only
    // positive powers through, and process needs this value at once.
    effectTime = 6 / windPower;
    process();
}

// The count starts at 0, so make's own call releases a streak. With windSpan 4 the next ones come
// on calls 6 and 11.
void Wind::process() {
    if (windCount > 0) {
        --windCount;
        return;
    }
    windCount = windSpan;
    eng::Juggler* clock = Manager::getJuggler(Manager::JUGGLER_EFFECT);
    if (!clock) return;  // no clock could ever retire the streak

    auto streak = std::make_shared<eng::Image>(Asset::getTexture("wind_effect"));
    streak->touchable = false;
    streak->pivotX = streak->localWidth() / 2;
    streak->pivotY = streak->localHeight() / 2;
    const float x = static_cast<float>(eng::Random::next() * width);
    streak->setPosition(x, 0);
    streak->rotation = static_cast<float>(PI);
    streak->alpha = 0;
    effectSprite->addChild(streak);

    const double t = effectTime;
    // Each fade lasts from 0.05 to 0.55 of the crossing: 0.1 to 1.1 seconds for a crossing of 2.
    // Two long fades can overlap, and WindStreaks then lets the fade-out win.
    const double fin = t / 20 + eng::Random::next() * t / 2;
    const double fout = t / 20 + eng::Random::next() * t / 2;
    // One pass on the clock moves all the streaks; it joins the clock again
    // when the clock has let it go (or is another one now).
    if (!streaks || !clock->contains(streaks.get())) {
        if (streaks) streaks->stop();
        streaks = std::make_shared<WindStreaks>();
        clock->add(streaks);
    }
    streaks->add(streak, static_cast<float>(length), STREAK_ALPHA, t, fin, fout);
}

void Wind::removeAllControllBody() {
    if (!controller) return;
    controller->clear();
    if (world_) world_->removeController(controller.get());
}

// Both callbacks return false on every path. The sound is for the frog alone and does not wait on
// the outcome of attach.
bool Wind::beginContactWind(b2Body* bodyA, b2Body* bodyB) {
    const auto c = ForceAreaContact::of(bodyA, bodyB, ID::WIND);
    if (!c) return false;
    if (UserData::isKind(c->other, ID::FROG)) SoundManager::play("wind");
    c->attach();
    return false;
}

bool Wind::endContactWind(b2Body* bodyA, b2Body* bodyB) {
    if (const auto c = ForceAreaContact::of(bodyA, bodyB, ID::WIND)) c->detach();
    return false;
}
