#pragma once
// The skin catalog (skin set): the atlases skin1 to skin5 and the skin table.
// The table lists are parallel and indexed by skin number. A skin key is what
// the settings file stores and the stem of the skin's textures (key + status
// digit 1 to 5); a skin is open when the star total is at least its StarLimit.

#include <array>
#include <string>

#include "engine/assets/AssetSet.h"

class Embed {
public:
    Embed() = delete;

    static constexpr unsigned SKIN_COUNT = 31;

    static const std::array<std::string, SKIN_COUNT> fileName;  // skin keys, "Normal" first
    static const std::array<std::string, SKIN_COUNT> nameE;     // English display names
    static const std::array<std::string, SKIN_COUNT> nameIN;    // Indonesian display names
    static const std::array<unsigned, SKIN_COUNT> StarLimit;    // star total that opens the skin
    // Progress marks at which the skin screen offers one more frog slot.
    static const std::array<unsigned, 4> FrogCount;

    static constexpr std::array<const char*, 5> atlases = {"skin1", "skin2", "skin3", "skin4", "skin5"};
    static const eng::Catalog& catalog();

    // True when the key is one of the skin table's keys.
    static bool isSkinKey(const std::string& key);
};
