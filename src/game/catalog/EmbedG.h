#pragma once
// A stage's catalog (scene set of every stage): the gimmick atlases and the
// crate face bitmaps tbox1 to tbox10.

#include <string>

#include "engine/assets/AssetSet.h"
#include "engine/display/Texture.h"

class EmbedG {
public:
    EmbedG() = delete;
    static constexpr const char* gimmick1 = "gimmick1";
    static constexpr const char* gimmick2 = "gimmick2";
    static constexpr const char* shield = "shield";
    static constexpr unsigned TBOX_COUNT = 10;
    // Gear bars pick "box1" to "box" + BoxLength, balls "ball1" to "ball" + BallLength.
    static constexpr unsigned BoxLength = 22;
    static constexpr unsigned BallLength = 7;
    static const eng::Catalog& catalog();
    // The crate face bitmap "tbox" + n (1 to 10), read straight from the
    // embedded file and kept; nullptr for other numbers.
    static eng::TexturePtr tbox(unsigned n);
};
