/*
 * Runs a bomb as a frame counter that starts once a frog has touched it. The contact callbacks
 * only write flags into the body tags; process reads those flags through pointers taken when the
 * tags were filled, and does the building, switching and destroying itself. make must have
 * succeeded before process has anything to work on, since it sets the world, the flag pointer and
 * the registered step. The seed bodies, pictures and states sit in three lists that share one
 * index, so they grow and shrink together.
 */
#include "gimmick/Bomb.h"

#include <cmath>
#include <string>

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/anim/Tween.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double SEED_RADIUS = 4;  // pixels
constexpr double FADE_TIME = 0.5;  // seconds

// The two bodies of a pair, the one of `kind` first; false when neither is.
bool order(b2Body* a, b2Body* b, unsigned kind, b2Body*& mine, b2Body*& other) {
    // When both bodies are of `kind`, the first one is taken as `mine`.
    if (UserData::isKind(a, kind)) {
        mine = a;
        other = b;
        return true;
    }
    if (UserData::isKind(b, kind)) {
        mine = b;
        other = a;
        return true;
    }
    return false;
}

void fadeAway(const std::shared_ptr<eng::Image>& picture) {
    auto fade = eng::Tween::create(picture.get(), FADE_TIME, eng::Transition::EaseInOut);
    fade->fadeTo(0);
    // The tween holds the picture weakly, so a picture that is gone before the fade ends is left
    // alone.
    fade->onComplete = [weak = std::weak_ptr<eng::Image>(picture)] {
        if (auto p = weak.lock()) p->removeFromParent(true);
    };
    Manager::addJuggler(fade, Manager::JUGGLER_MAIN);
}

}  // namespace

// The registered step captures this, so it has to be taken off before the object goes.
Bomb::~Bomb() { CallBack::removeCallBack(this); }

std::unique_ptr<Bomb> Bomb::read(KSWorld& world, const pugi::xml_node& e) {
    auto bomb = std::make_unique<Bomb>();
    bomb->make(world, StageValue::number(e, "x"), StageValue::number(e, "y"));
    // A refused body made make return early, before any picture, tween or step existed.
    if (!bomb->ball.body) return nullptr;
    return bomb;
}

void Bomb::make(KSWorld& world, double px, double py) {
    world_ = &world;
    x = px;
    y = py;
    tag = std::make_shared<UserData>(ID::BOMB);
    tag->set("isBreak", false);
    // The flag must be set before its address is taken; process then sees the contact's write
    // through this pointer.
    isBreak_ = tag->get<bool>("isBreak");
    ball.setFix();
    ball.setSize(size);
    ball.setBodyType(0);
    ball.setDefPosition(x, y + size);
    if (!ball.build(world, tag)) return;

    sensorTag = std::make_shared<UserData>(ID::BOMB_SENSOR);
    sensorTag->set("enable", false);
    sensor.setFix();
    sensor.setSize(sensorSize);
    sensor.fixDef.isSensor = true;
    sensor.setBodyType(0);
    // This centre is 8 pixels below the ball's (y + 40 against y + 32), so with radius 96 the
    // blast spans y - 56 to y + 136.
    sensor.setDefPosition(x, y + 40);
    sensor.build(world, sensorTag);
    sensor.setActive(false);
    tag->set("sensorData", sensorTag);

    image = std::make_shared<eng::Image>(Asset::getTexture("bomb" + std::to_string(type)));
    image->pivotX = image->localWidth() / 2;
    // With the pivot at the top edge, the pulse swells downwards from the hanging point.
    image->pivotY = 0;
    image->touchable = false;
    image->setPosition(static_cast<float>(x), static_cast<float>(y));
    sprite->addChild(image);
    sprite->touchable = false;

    auto pulse = eng::Tween::create(image.get(), 1.5, eng::Transition::EaseInOut);
    pulse->scaleTo(1.1f).setDelay(2).setRepeatCount(0).setReverse(true);
    Manager::addJuggler(pulse, Manager::JUGGLER_MAIN);
    CallBack::addCallBack(this, [this] { process(); });
}

void Bomb::process() {
    if (!isBreak_ || !*isBreak_) return;
    const int n = animCount;
    if (n >= 10) {
        // The pulse targets this image, so it ends here, before showFlash replaces the image at
        // 14.
        if (n == 10 && image) Manager::removeTween(image.get(), Manager::JUGGLER_MAIN);
        if (n == 12) shot();
        if (n == 14) {
            // Both switches are needed: the body must be active to make contacts, and
            // beginBombContact ignores the sensor until "enable" is true.
            sensorTag->set("enable", true);
            sensor.setActive(true);
            showFlash("bomb_effect1");
        }
        if (n == 16) {
            if (world_) sensor.destroy(*world_);
            showFlash("bomb_effect2");
        }
        if (n == 18) showFlash("bomb_effect3");
        if (n == 20) {
            if (image) image->removeFromParent(true);
            image.reset();
            if (world_) ball.destroy(*world_);
        }
        // Runs in the same frame as shot, so a new seed is already down to 179 after frame 12.
        sweepSeeds();
    }
    // The count stops at 50, past the last stage at 20, so no stage repeats while the remaining
    // seeds are still swept.
    if (animCount < MAX_ANIM_COUNT) ++animCount;
}

void Bomb::showFlash(const char* texture) {
    if (image) image->removeFromParent(true);
    image = std::make_shared<eng::Image>(Asset::getTexture(texture));
    image->pivotX = image->localWidth() / 2;
    image->pivotY = image->localHeight() / 2;
    image->touchable = false;
    image->setPosition(static_cast<float>(x), static_cast<float>(y + size));
    sprite->addChild(image);
}

void Bomb::sweepSeeds() {
    // Walk by index and close the gaps in one pass, so that removing a seed
    // never skips the one behind it.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bred.size(); ++i) {
        KSBall& seed = *bred[i];
        SeedState& state = bredState[i];
        if (!seed.body || *state.destroy || state.life <= 0) {
            // Seeds marked by a contact are destroyed here, because Box2D forbids destroying
            // bodies inside a contact callback.
            if (world_) seed.destroy(*world_);
            fadeAway(bredImage[i]);
            continue;
        }
        --state.life;
        const b2Vec2 p = seed.getPosition();
        bredImage[i]->setPosition(p.x, p.y);
        // If seed 2 of 0-5 is removed, 3, 4 and 5 move to 2, 3 and 4, and the resize to 5 drops
        // the tail.
        if (kept != i) {
            bred[kept] = std::move(bred[i]);
            bredImage[kept] = std::move(bredImage[i]);
            bredState[kept] = std::move(bredState[i]);
        }
        ++kept;
    }
    bred.resize(kept);
    bredImage.resize(kept);
    bredState.resize(kept);
}

void Bomb::shot() {
    if (!world_) return;
    const double cx = x, cy = y + size;
    const eng::TexturePtr seedPicture = Asset::getTexture("bomb_seed");
    for (int k = 1; k <= 6; ++k) {
        // Steps of 22.5 degrees from 22.5 to 135; y grows downwards, so each sine is positive and
        // each seed heads down.
        const double a = k * PI / 8;
        const double dx = std::cos(a), dy = std::sin(a);
        auto seedTag = std::make_shared<UserData>(ID::BOMB_BRED);
        seedTag->set("destroy", false);
        auto seed = std::make_unique<KSBall>();
        seed->setFix();
        seed->setSize(SEED_RADIUS);
        seed->setBits(Bit::Category_ALL, Bit::Category_ALL);
        seed->setBodyType(2);
        seed->setDefPosition(cx + dx * bredSpeed / 10, cy + dy * bredSpeed / 10);
        b2Body* body = seed->build(*world_, seedTag);
        // A refused seed is skipped before any of the three lists grows, which keeps their indexes
        // matched.
        if (!body) continue;
        body->ApplyLinearImpulse(b2Vec2(static_cast<float>(dx * bredSpeed), static_cast<float>(dy * bredSpeed)),
                                 body->GetWorldCenter(), true);
        auto picture = std::make_shared<eng::Image>(seedPicture);
        picture->pivotX = picture->localWidth() / 2;
        picture->pivotY = picture->localHeight() / 2;
        picture->touchable = false;
        picture->setPosition(static_cast<float>(cx), static_cast<float>(cy));
        sprite->addChild(picture);
        bred.push_back(std::move(seed));
        bredImage.push_back(picture);
        bredState.push_back({seedTag, seedTag->get<bool>("destroy"), bredLife});
    }
}

bool Bomb::beginBombContact(b2Body* bodyA, b2Body* bodyB) {
    b2Body *frog = nullptr, *other = nullptr;
    if (!order(bodyA, bodyB, ID::FROG, frog, other)) return false;
    UserData* t = UserData::of(other);
    if (!t) return false;
    // A repeated touch only writes true again; the count in process does not restart.
    if (t->id == ID::BOMB) t->set("isBreak", true);
    else if (t->id == ID::BOMB_SENSOR && t->getBool("enable")) UserData::of(frog)->set("shock", true);
    return false;
}

bool Bomb::beginBombBredContact(b2Body* bodyA, b2Body* bodyB) {
    b2Body *frog = nullptr, *seed = nullptr;
    if (!order(bodyA, bodyB, ID::FROG, frog, seed) || !UserData::isKind(seed, ID::BOMB_BRED)) return false;
    // A seed moving at (2, 4) m/s drops to (0.5, 1), and the frog receives (0.5, 1) as its
    // impulse.
    const b2Vec2 v = 0.25f * seed->GetLinearVelocity();
    seed->SetLinearVelocity(v);
    frog->ApplyLinearImpulse(v, frog->GetWorldCenter(), true);
    UserData::of(seed)->set("destroy", true);
    UserData::of(frog)->set("shock", true);
    return false;
}
