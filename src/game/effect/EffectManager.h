#pragma once
// The game's visual-effect service and the registry that keeps effects
// running. It maps an effect key to its burst (EffectBursts) or its
// directional puff (EffectPuffs), makes the clear-point stars and the water
// splash, holds every live particle and every tracked effect container, steps
// the particles once per frame and releases what has finished. No pool, no cap.
//
// Ownership: the registry holds every live particle and tracked container by
// shared pointer, beside the display tree that shows them, so a scene change
// that empties its layers never leaves the registry with freed particles:
// they keep stepping (on whoever calls process next) until they finish. To
// release a particle or container is to take it out of its parent, dispose
// it and drop the registry's hold.
//
// Every new effect takes its first step before it is first drawn: callers
// make effects before the frame's process() call.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effect/EffectBase.h"
#include "engine/core/Geometry.h"
#include "engine/display/Sprite.h"

class EffectManager {
public:
    EffectManager() = delete;

    // The effect keys (the keys of the effect table).
    static constexpr const char* TYPE_Normal = "Normal";
    static constexpr const char* TYPE_Flower = "Flower";
    static constexpr const char* TYPE_Heart = "Heart";
    static constexpr const char* TYPE_Star = "Star";
    static constexpr const char* TYPE_Spiral = "Spiral";
    static constexpr const char* TYPE_Ice = "Ice";
    static constexpr const char* TYPE_Snow = "Snow";
    static constexpr const char* TYPE_Foot = "Foot";
    static constexpr const char* TYPE_Candy = "Candy";
    static constexpr const char* TYPE_Riceball = "Riceball";
    static constexpr const char* TYPE_FW1 = "FW1_";
    static constexpr const char* TYPE_FW2 = "FW2_";
    static constexpr const char* TYPE_Twink = "Twink";
    static constexpr const char* TYPE_Strawberry = "Strawberry";
    static constexpr const char* TYPE_Pinwheel = "Pinwheel";
    static constexpr const char* TYPE_Spiderweb = "Spiderweb";
    static constexpr const char* TYPE_Screen = "Screen";
    static constexpr const char* TYPE_Leaf = "Leaf";
    static constexpr const char* TYPE_Frog = "Frog";

    // The scene's camera layer (set by the scene base; the water gimmick
    // splashes into it). Not owned.
    static std::weak_ptr<eng::Sprite> mainLayer;
    // Live particles, in creation order.
    static std::vector<EffectBasePtr> effect;
    // Tracked containers (burst effect containers, puff containers), in creation order.
    static std::vector<eng::SpritePtr> sprite;

    // Where particle textures come from (default: the effect set through
    // Asset::getTextureEffect). Tests and tools may replace it.
    using TextureSource = std::function<eng::TexturePtr(const std::string& name)>;
    static TextureSource textureSource;
    // The uniform random source in [0, 1) of every effect (default:
    // eng::Random::next). Tests may replace it.
    using RandomSource = std::function<double()>;
    static RandomSource randomSource;

    static void setMainLayer(const eng::SpritePtr& layer);

    // A new untouchable container holding the burst of `key` at (x, y) pixels
    // of the caller's layer, turned by r radians about that point; empty for
    // an unknown key. The caller adds it to its layer and owns it.
    static eng::SpritePtr createFromName(const std::string& key, double x, double y, double r = 0);
    // A new puff container for `key`: pivot and position (x, y), rotation
    // r - pi. Tracked (dropped once empty); the caller adds it to its layer.
    // Only "Foot" reads the direction, and only its length.
    static eng::SpritePtr createParticleFromName(const std::string& key, double x, double y,
                                                 eng::Point direction, double r = 0);
    // Adds the whole part of width / 8 clear-point stars straight to parent,
    // each delayed by `hide` steps.
    static void makeClearStar(eng::Sprite& parent, double x, double y, double width, unsigned hide);
    // Adds a water splash of 1 to 10 drops to layer; `len` (clamped to 0.1..4)
    // scales the throw. The drops run on the main clock (Manager::JUGGLER_MAIN)
    // for 0.5 s and are not registered; r has no effect.
    static void makeWaterParticle(const eng::SpritePtr& layer, double x, double y, double r = 0, double len = 1);

    // One step of every live particle, then the dropping of empty tracked
    // containers. `layer` is the caller's effect layer; nothing depends on it.
    static void process(eng::Sprite* layer = nullptr);
    // Releases every live particle and tracked container.
    static void clear();

    // For the generators: a fresh uniform random number in [0, 1).
    static double random();
    // A random texture variant of a key: "effect_" + key + n, n from 1 to the
    // key's variant count, each equally likely.
    static eng::TexturePtr getTexture(const std::string& key);
    // Makes a particle of a random variant of `key` at (x, y) of `container`,
    // adds it there and appends it to the live list.
    static EffectBase& addParticle(eng::Sprite& container, const std::string& key, double x, double y);
    // Appends a container to the tracked list.
    static void track(const eng::SpritePtr& container);

private:
    static void release(eng::DisplayObject& object);
};
