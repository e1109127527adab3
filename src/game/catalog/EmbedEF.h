#pragma once
// The effect catalog (effect set): the atlases effect1 to effect4 and the
// effect table. The table lists are parallel and indexed by effect number. An
// effect's textures are header + key + a variant number from 1 to the key's
// count in `data`; an effect is open when the star total is at least its
// StarLimit.

#include <array>
#include <string>

#include "engine/assets/AssetSet.h"

class EmbedEF {
public:
    EmbedEF() = delete;

    static constexpr unsigned EFFECT_COUNT = 19;
    static constexpr const char* header = "effect_";

    static const std::array<std::string, EFFECT_COUNT> fileName;      // effect keys, "Normal" first
    static const std::array<std::string, EFFECT_COUNT> effectName;    // English display names
    static const std::array<std::string, EFFECT_COUNT> effectNameIN;  // Indonesian display names
    static const std::array<unsigned, EFFECT_COUNT> data;             // texture variants per key
    static const std::array<unsigned, EFFECT_COUNT> StarLimit;        // star total that opens it

    static constexpr std::array<const char*, 4> atlases = {"effect1", "effect2", "effect3", "effect4"};
    static const eng::Catalog& catalog();

    // True when the key is one of the effect table's keys.
    static bool isEffectKey(const std::string& key);
};
