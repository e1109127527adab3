#pragma once
// The background atlases: a theme per group of stages ("titleback" for the
// title) and the background objects "back_obj". Two are loaded at a time.

#include <array>
#include <string>

#include "engine/assets/TextureAtlas.h"

class EmbedBG {
public:
    EmbedBG() = delete;
    static constexpr const char* titleback = "titleback";
    static constexpr const char* back_obj = "back_obj";
    static constexpr std::array<const char*, 15> atlases = {
        "titleback", "back_obj", "field1",  "field2", "field3", "forest1", "forest2", "forest3",
        "forest4",   "forest5",  "snow1",   "snow2",  "snow3",  "sweets1", "sweets2"};
    // A one-entry colour list that nothing draws with.
    static constexpr std::array<unsigned, 1> Sky = {0xEAF0F1};
    static bool has(const std::string& name);
    // The atlas of that name (its bitmap and its description), read from the
    // embedded files; nullptr for a name that is not one of the atlases.
    // `pages`: where the atlas is copied to when it fits (nullptr: its own bitmap).
    static eng::TextureAtlasPtr makeAtlas(const std::string& name, eng::TexturePages* pages = nullptr);
};
