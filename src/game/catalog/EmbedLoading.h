#pragma once
// The loading animation's atlas: the first thing loaded into the UI set.

#include "engine/assets/AssetSet.h"

class EmbedLoading {
public:
    EmbedLoading() = delete;
    static constexpr const char* loading = "loading";
    static const eng::Catalog& catalog();
};
