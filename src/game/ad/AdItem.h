#pragma once
// One offer of the offer list, as the reply gave it, and its prepared icon,
// which every box that shows the offer shares.

#include <memory>
#include <string>

#include "engine/display/TextureData.h"

class AdItem {
public:
    std::string title;           // shown by the stage-select box; empty: never boxed
    std::string description;
    std::string imageURL;        // the icon's address
    std::string URL;             // opened when the offer's box is touched
    std::string categories;
    std::string revenueType;
    std::string revenueRate;
    std::string androidPackage;
    eng::TextureDataPtr bitmapData;  // the icon, square, once downloaded (none before)
};

using AdItemPtr = std::shared_ptr<AdItem>;
