#pragma once
// The interface catalog of the UI set: coins, clear points, frog icons, zoom,
// shot counters, aiming pictures and the settings panel, plus the font that
// every text uses under the name "Kodomo".

#include "engine/assets/AssetSet.h"

class EmbedUI {
public:
    EmbedUI() = delete;
    static constexpr const char* otherBtn = "otherBtn";
    static constexpr const char* settings = "settings";
    static constexpr const char* NoImageBmd = "NoImageBmd";
    // The embedded font file and the name texts ask for.
    static constexpr const char* kodomorounded1 = "fonts/Kodomo.ttf";
    static constexpr const char* FONT_NAME = "Kodomo";
    static const eng::Catalog& catalog();
};
