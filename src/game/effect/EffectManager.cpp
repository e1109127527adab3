/*
 * Builds effects from a key, steps their particles and lets go of what has finished. One table
 * gives both generators of a key; these call back addParticle, which draws a texture, shows the
 * particle in its container and appends it to the shared list. process() walks that list first and
 * the tracked containers second, so a container emptied by the first walk can go in the same call.
 * Water drops stay outside both lists: tweens on the main clock move and remove them.
 */
#include "effect/EffectManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/Asset.h"
#include "app/Manager.h"
#include "catalog/EmbedEF.h"
#include "effect/EffectBursts.h"
#include "effect/EffectPuffs.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"

std::weak_ptr<eng::Sprite> EffectManager::mainLayer;
std::vector<EffectBasePtr> EffectManager::effect;
std::vector<eng::SpritePtr> EffectManager::sprite;
EffectManager::TextureSource EffectManager::textureSource = [](const std::string& name) {
    return Asset::getTextureEffect(name);
};
EffectManager::RandomSource EffectManager::randomSource = [] { return eng::Random::next(); };

namespace {

using Burst = void (*)(eng::Sprite& outer, double x, double y, double r);
using Puff = void (*)(eng::Sprite& container, double x, double y, double r, eng::Point direction);

struct Generators {
    const char* key;
    Burst burst;
    Puff puff;
};

// Rows are found by key, so their order is free, but their number must match EFFECT_COUNT: a
// surplus row does not compile, and a missing one leaves a null key that the string comparison in
// findGenerators cannot take.
const std::array<Generators, EmbedEF::EFFECT_COUNT> generators = {{
    {EffectManager::TYPE_Normal, EffectBursts::makeSmoke, EffectPuffs::makeSmokeParticle},
    {EffectManager::TYPE_Flower, EffectBursts::makeFlower, EffectPuffs::makeFlowerParticle},
    {EffectManager::TYPE_Heart, EffectBursts::makeHeart, EffectPuffs::makeHeartParticle},
    {EffectManager::TYPE_Star, EffectBursts::makeStar, EffectPuffs::makeStarParticle},
    {EffectManager::TYPE_Spiral, EffectBursts::makeSpiral, EffectPuffs::makeSpiralParticle},
    {EffectManager::TYPE_Ice, EffectBursts::makeIce, EffectPuffs::makeIceParticle},
    {EffectManager::TYPE_Snow, EffectBursts::makeSnow, EffectPuffs::makeSnowParticle},
    {EffectManager::TYPE_Foot, EffectBursts::makeFoot, EffectPuffs::makeFootParticle},
    {EffectManager::TYPE_Candy, EffectBursts::makeCandy, EffectPuffs::makeCandyParticle},
    {EffectManager::TYPE_Riceball, EffectBursts::makeRiceball, EffectPuffs::makeRiceballParticle},
    {EffectManager::TYPE_FW1, EffectBursts::makeFireworks1, EffectPuffs::makeFireworks1Particle},
    {EffectManager::TYPE_FW2, EffectBursts::makeFireworks2, EffectPuffs::makeFireworks2Particle},
    {EffectManager::TYPE_Twink, EffectBursts::makeTwink, EffectPuffs::makeTwinkParticle},
    {EffectManager::TYPE_Strawberry, EffectBursts::makeStrawberry, EffectPuffs::makeStrawberryParticle},
    {EffectManager::TYPE_Pinwheel, EffectBursts::makePinwheel, EffectPuffs::makePinwheelParticle},
    {EffectManager::TYPE_Spiderweb, EffectBursts::makeSpiderweb, EffectPuffs::makeSpiderwebParticle},
    {EffectManager::TYPE_Screen, EffectBursts::makeScreen, EffectPuffs::makeScreenParticle},
    {EffectManager::TYPE_Leaf, EffectBursts::makeLeaf, EffectPuffs::makeLeafParticle},
    {EffectManager::TYPE_Frog, EffectBursts::makeFrog, EffectPuffs::makeFrogParticle},
}};

const Generators* findGenerators(const std::string& key) {
    for (const Generators& g : generators)
        if (key == g.key) return &g;
    // With no matching row the two create functions still return a container, just an empty one,
    // so their callers get no null pointer.
    return nullptr;
}

unsigned variantCount(const std::string& key) {
    // fileName and data are parallel: index i of one belongs to index i of the other. A key that
    // is not listed counts as having one variant.
    for (std::size_t i = 0; i < EmbedEF::fileName.size(); ++i)
        if (EmbedEF::fileName[i] == key) return EmbedEF::data[i];
    return 1;
}

int wholePart(double v) { return static_cast<int>(v); }

}  // namespace

void EffectManager::setMainLayer(const eng::SpritePtr& layer) { mainLayer = layer; }

eng::SpritePtr EffectManager::createFromName(const std::string& key, double x, double y, double r) {
    auto outer = std::make_shared<eng::Sprite>();
    outer->touchable = false;
    if (const Generators* g = findGenerators(key)) g->burst(*outer, x, y, r);
    return outer;
}

eng::SpritePtr EffectManager::createParticleFromName(const std::string& key, double x, double y,
                                                     eng::Point direction, double r) {
    auto container = std::make_shared<eng::Sprite>();
    container->touchable = false;
    if (const Generators* g = findGenerators(key)) g->puff(*container, x, y, r, direction);
    // Pivot and position are the same point, so the turn below happens about (x, y), and a
    // particle placed at (x, y) inside the container also shows at (x, y) in the parent.
    container->pivotX = container->x = static_cast<float>(x);
    container->pivotY = container->y = static_cast<float>(y);
    container->rotation = static_cast<float>(r - std::numbers::pi);
    // The container must have its particles by the next process(), which drops a tracked container
    // without children. One made for an unknown key goes that way.
    track(container);
    return container;
}

void EffectManager::makeClearStar(eng::Sprite& parent, double x, double y, double width, unsigned hide) {
    // A width below 8 (or not a finite number) makes no star.
    const int n = width >= 8 && std::isfinite(width) ? wholePart(width / 8) : 0;
    // Each star starts from the place of the one before, so the row wanders instead of scattering
    // about x. With a width of 64 there are 8 stars, each up to 16 pixels left or right and up to
    // 4 pixels above or below the last.
    double px = x, py = y;
    for (int i = 0; i < n; ++i) {
        const double direction = random() < 0.5 ? -1 : 1;
        const double offset = random() * width / 2 - width / 4;
        px += offset;
        py -= random() * 8 - 4;
        // The throw takes the sign of the sideways step, so a star flies on in the direction it
        // was displaced.
        double toss = random() * width / 2;
        if (offset < 0) toss = -toss;
        const double rise = -(random() * 32);
        const double s = random() * 0.5 + 0.3;

        EffectBase& star = addParticle(parent, TYPE_Star, px, py);
        star.setScale(static_cast<float>(s));
        star.setEaseIN(Elm::X, px, px + toss, 4);
        star.setEaseIN(Elm::Y, py, py + rise, 4, 2, 0.85);
        // Once the rise is over, this segment has speed 0 and no end, so gravity alone moves the
        // star, by a constant 1.1 pixels a step.
        star.setNoEase(Elm::Y, py + rise, py + rise, 0, 0, false, true);
        star.getElm().setGravity(1.1, 1);
        // This is the star's only finishing segment, the one that ends its life. Alpha falls by
        // 0.04 a step down to about 0.4, then by a tenth of what is left until it is at 0.01 or
        // below.
        star.setEaseIN(Elm::ALPHA, 1, 0, 0.04, 0.01, 0.9, true);
        star.getElm().setDelay(6);
        star.setEaseIN(Elm::ROTATION, 0, 800 * direction, 10);
        star.setEaseIN(Elm::SCALE, s, s + 0.5, 0.06, 1.49);
        star.setDelayALL(hide);
    }
}

void EffectManager::makeWaterParticle(const eng::SpritePtr& layer, double x, double y, double /*r*/, double len) {
    eng::Juggler* clock = Manager::getJuggler(Manager::JUGGLER_MAIN);
    // Without the main clock a drop could never be retired: make none.
    if (!layer || !clock) return;
    len = len >= 0.1 ? std::min(len, 4.0) : 0.1;  // a speed that is not a number counts as still
    // The random part gives 1 to 6 drops and the speed adds its whole part: a len of 2.5 makes 3
    // to 8.
    const int drops = wholePart(random() * 6) + 1 + wholePart(len);
    for (int i = 0; i < drops; ++i) {
        // Picks water1 to water4 by full name, without the prefix and variant count that
        // getTexture uses.
        auto drop = std::make_shared<eng::Image>(textureSource("water" + std::to_string(wholePart(random() * 4 + 1))));
        drop->touchable = false;
        drop->pivotX = drop->localWidth() / 2;
        drop->pivotY = drop->localHeight() / 2;
        const double s = random() + 0.2;
        drop->setScale(static_cast<float>(s));
        // The same side serves the start offset and the throw, so a drop moves away from x and not
        // across it.
        const double side = random() < 0.5 ? -1 : 1;
        const double px = x + random() * 32 * side;
        const double py = y + 8;
        drop->setPosition(static_cast<float>(px), static_cast<float>(py));
        const double tx = px + random() * 16 * side * len;
        const double ty = py - random() * 32 * len;

        // Both tweens write the alpha; the second one, advanced after the
        // first, has the last word.
        auto toss = eng::Tween::create(drop.get(), 0.5, eng::Transition::EaseOut);
        toss->moveTo(static_cast<float>(tx), static_cast<float>(ty)).fadeTo(0);
        auto fade = eng::Tween::create(drop.get(), 0.5, eng::Transition::EaseIn);
        fade->fadeTo(0).scaleTo(static_cast<float>(s * 0.5));
        // The weak pointer keeps this callback from prolonging the drop's life; if the drop has
        // gone by then, nothing is left to do.
        fade->onComplete = [weak = std::weak_ptr<eng::Image>(drop)] {
            if (auto d = weak.lock()) d->removeFromParent(true);
        };
        clock->add(toss);
        clock->add(fade);
        layer->addChild(drop);
    }
}

void EffectManager::process(eng::Sprite* /*layer*/) {
    // Step every particle once, closing the gaps of the finished ones in the
    // same pass, so the particle behind a finished one still steps.
    const std::size_t count = effect.size();
    // The walk covers only the particles present at its start. One appended meanwhile lies beyond
    // count, waits for the next call and survives the erase: with count 5 and two finished, kept
    // is 3 and slots 3 and 4 go. Indices are used because an append may reallocate the vector.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (effect[i]->process()) {
            // Moving the pointer out first keeps the particle alive until its release has
            // returned.
            EffectBasePtr done = std::move(effect[i]);
            release(*done);
        } else {
            if (kept != i) effect[kept] = std::move(effect[i]);
            ++kept;
        }
    }
    effect.erase(effect.begin() + static_cast<std::ptrdiff_t>(kept),
                 effect.begin() + static_cast<std::ptrdiff_t>(count));

    std::size_t live = 0;
    // The size is read again each round, so a container tracked during a release is looked at in
    // this walk too.
    for (std::size_t i = 0; i < sprite.size(); ++i) {
        if (sprite[i]->numChildren() == 0) {
            eng::SpritePtr done = std::move(sprite[i]);
            release(*done);
        } else {
            if (live != i) sprite[live] = std::move(sprite[i]);
            ++live;
        }
    }
    sprite.resize(live);
}

void EffectManager::clear() {
    // Move the lists out first: releasing may run listeners.
    std::vector<EffectBasePtr> particles;
    // After the swap the registry is already empty, so anything that adds a particle during the
    // release writes to a fresh list and not to the one being walked. Such a particle stays
    // registered.
    particles.swap(effect);
    for (auto& p : particles) release(*p);
    std::vector<eng::SpritePtr> containers;
    containers.swap(sprite);
    for (auto& s : containers) release(*s);
}

double EffectManager::random() { return randomSource(); }

eng::TexturePtr EffectManager::getTexture(const std::string& key) {
    // As random() stays below 1, n cannot exceed the count: with 3 variants, 0.7 gives 2.1, cut to
    // 2, plus 1 makes 3. A number is drawn even for a single variant.
    const int n = wholePart(random() * variantCount(key)) + 1;
    return textureSource(EmbedEF::header + key + std::to_string(n));
}

// The returned reference stays good when the list grows, since the vector holds pointers, but only
// until process() or clear() releases the particle. Callers set it up at once and do not store it.
EffectBase& EffectManager::addParticle(eng::Sprite& container, const std::string& key, double x, double y) {
    auto particle = std::make_shared<EffectBase>(getTexture(key), x, y);
    container.addChild(particle);
    effect.push_back(particle);
    return *particle;
}

void EffectManager::track(const eng::SpritePtr& container) { sprite.push_back(container); }

// The caller must hold its own shared pointer during the call, as leaving the parent may drop
// another one.
void EffectManager::release(eng::DisplayObject& object) { object.removeFromParent(true); }
