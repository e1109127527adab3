#pragma once
// The title screen's catalog (scene set of "Title").

#include "engine/assets/AssetSet.h"

class EmbedTitle {
public:
    EmbedTitle() = delete;
    static constexpr const char* title = "title";
    static constexpr const char* title_btn = "title_btn";
    static const eng::Catalog& catalog();
};
