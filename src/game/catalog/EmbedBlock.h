#pragma once
// Terrain and wall pattern bitmaps, made directly (no asset set): terrain
// fills with "block1" to "block" + length, borders and backdrops with "wall1"
// to "wall" + walllength; the moving bar draws "MoveBar".

#include <string>

#include "engine/display/Texture.h"

class EmbedBlock {
public:
    EmbedBlock() = delete;
    static constexpr unsigned length = 15;
    static constexpr unsigned walllength = 6;
    static constexpr unsigned BLOCK_COUNT = 21;
    static constexpr const char* ice = "ice";
    static constexpr const char* StoneBlock = "StoneBlock";
    static constexpr const char* MoveBar = "MoveBar";
    // The bitmap of that member name ("block3", "wall2", "MoveBar", ...), read
    // once and kept; nullptr for a name that is not a member.
    static eng::TexturePtr get(const std::string& name);
    static bool has(const std::string& name);
};
