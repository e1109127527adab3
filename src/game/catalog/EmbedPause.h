#pragma once
// The pause panel's catalog of the UI set (with the quit dialog).

#include "engine/assets/AssetSet.h"

class EmbedPause {
public:
    EmbedPause() = delete;
    static constexpr const char* pause = "pause";
    static const eng::Catalog& catalog();
};
