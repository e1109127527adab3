/*
 * Runs a goal from blinking to taken. Init must fill the shared textures before the first point is
 * built; each point then registers its blink step and starts an endless bob. checkHit ends the
 * blink through hasGot, plays the effects and fades the point out, and destroy takes it off the
 * per-frame list.
 */
#include "chara/ClearPoint.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "chara/CoinRules.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "util/CallBack.h"

void ClearPoint::Init() {
    tex.clear();
    for (int i = 1; i <= 3; ++i) tex.push_back(Asset::getTexture("ClearPointMoco" + std::to_string(i)));
}

eng::TexturePtr ClearPoint::textureOf(unsigned i) { return i < tex.size() ? tex[i] : nullptr; }

ClearPoint::ClearPoint() {
    image = std::make_shared<eng::Image>(textureOf(0));
    image->touchable = false;
    addChild(image);
    width_ = image->width();
    height_ = image->height();
    pivotX = static_cast<float>(width_ / 2);
    // The pivot at the bottom centre makes x, y the point where the goal stands.
    pivotY = static_cast<float>(height_);

    CallBack::addNonStopCallBack(this, [this] { process(); });
    registered_ = true;

    auto bob = eng::Tween::create(image.get(), BOB_TIME, eng::Transition::EaseInOut);
    // Only the child picture bobs, by a quarter of its height; the container's x, y used by the
    // hit test stay put.
    bob->moveTo(0, static_cast<float>(-height_ / 4));
    bob->setRepeatCount(0).setReverse(true);
    Manager::addJuggler(bob, Manager::JUGGLER_MAIN);
}

ClearPoint::~ClearPoint() {
    // Skipped after destroy(), which has already removed the callback and cleared the flag.
    if (registered_) CallBack::removeNonStopCallBack(this);
}

void ClearPoint::process() {
    if (hasGot) return;
    ++animCount;
    // The comparison is strict, so a picture lasts one call longer than its entry: 201 calls for
    // the first, 11 for the second, 212 for a full blink.
    if (animCount > MAX_ANIM_COUNT[current]) {
        animCount = 0;
        current = 1 - current;
        image->setTexture(textureOf(current));
    }
}

bool ClearPoint::checkHit(eng::Sprite* parent, double tx, double ty) {
    if (hasGot) return false;
    if (!coin_rules::clearPointHits(x, y, width_, height_, tx, ty)) return false;
    // Set before anything else, so a goal can be reached only once even while it is still fading.
    hasGot = true;
    SoundManager::play("clearPoint");
    auto fade = eng::Tween::create(this, FADE_TIME, eng::Transition::EaseOut);
    fade->fadeTo(0);
    fade->onComplete = [this] { visible = false; };
    Manager::addJuggler(fade, Manager::JUGGLER_EFFECT);
    // Without a parent the hit still counts; only the stars, burst and puffs are left out.
    if (parent) {
        EffectManager::makeClearStar(*parent, x, y, 64, 0);
        if (auto burst = EffectManager::createFromName(EffectManager::TYPE_Star, x, y, 0)) parent->addChild(burst);
        const eng::Point directions[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (const eng::Point& d : directions)
            if (auto puff = EffectManager::createParticleFromName(EffectManager::TYPE_Star, x, y, d, 0))
                parent->addChild(puff);
    }
    return true;
}

void ClearPoint::destroy() {
    if (registered_) CallBack::removeNonStopCallBack(this);
    registered_ = false;
    removeFromParent();
    dispose();
}
