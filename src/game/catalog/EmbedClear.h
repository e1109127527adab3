#pragma once
// The clear screen's catalog of the UI set: the start sign, the clear panel
// and the fireworks rings.

#include "engine/assets/AssetSet.h"

class EmbedClear {
public:
    EmbedClear() = delete;
    static constexpr const char* start = "start";
    static constexpr const char* stageclear = "stageclear";
    static constexpr const char* Fireworks1 = "Fireworks1";
    static constexpr const char* Fireworks2 = "Fireworks2";
    static const eng::Catalog& catalog();
};
