#pragma once
// The stage select's catalog (scene set of "StageSelect"; the skin screen
// opens over it and uses it too).

#include "engine/assets/AssetSet.h"

class EmbedStageSelect {
public:
    EmbedStageSelect() = delete;
    static constexpr const char* stageselect = "stageselect";
    static const eng::Catalog& catalog();
};
