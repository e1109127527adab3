/*
 * Compile-time table that ties sound member names to resource paths. Each constant views a string
 * literal, so it stays valid for the whole run and needs no loading or freeing. The list behind
 * all() pairs those paths with the member names as text, which lets code walk the catalog or match
 * a sound by name. A new sound therefore needs a constant, an entry in that list and a higher
 * Count.
 */
#pragma once
// The catalog of the embedded sounds: each member is the resource path (under
// eng::Resources::root()) of one WAV file that the build synthesises. The game
// plays 31 of them; "Snd_get", "Snd_coin" and the four music tracks are
// catalogued but never started.

#include <array>
#include <string_view>

class EmbedSound {
public:
    EmbedSound() = delete;

    static constexpr std::string_view Snd_select = "sounds/select.wav";
    static constexpr std::string_view Snd_ng = "sounds/ng.wav";
    static constexpr std::string_view Snd_ok = "sounds/ok.wav";
    static constexpr std::string_view Snd_clear = "sounds/clear.wav";
    // Paths are all lower case while member names keep capitals, which matters where file names
    // are case sensitive. ClearPoint plays this sound as "clearPoint", the member name without
    // "Snd_".
    static constexpr std::string_view Snd_clearPoint = "sounds/clearpoint.wav";
    static constexpr std::string_view Snd_coin1 = "sounds/coin1.wav";
    static constexpr std::string_view Snd_coin2 = "sounds/coin2.wav";
    static constexpr std::string_view Snd_coin3 = "sounds/coin3.wav";
    static constexpr std::string_view Snd_coin4 = "sounds/coin4.wav";
    static constexpr std::string_view Snd_coin5 = "sounds/coin5.wav";
    static constexpr std::string_view Snd_coin6 = "sounds/coin6.wav";
    static constexpr std::string_view Snd_coin7 = "sounds/coin7.wav";
    static constexpr std::string_view Snd_coin8 = "sounds/coin8.wav";
    static constexpr std::string_view Snd_get = "sounds/get.wav";
    static constexpr std::string_view Snd_mouse = "sounds/mouse.wav";
    static constexpr std::string_view Snd_zoom = "sounds/zoom.wav";
    static constexpr std::string_view Snd_changefrog = "sounds/changefrog.wav";
    static constexpr std::string_view Snd_kinoko1 = "sounds/kinoko1.wav";
    static constexpr std::string_view Snd_kinoko2 = "sounds/kinoko2.wav";
    static constexpr std::string_view Snd_kinoko3 = "sounds/kinoko3.wav";
    static constexpr std::string_view Snd_kinoko4 = "sounds/kinoko4.wav";
    static constexpr std::string_view Snd_kinoko5 = "sounds/kinoko5.wav";
    static constexpr std::string_view Snd_pusher = "sounds/pusher.wav";
    static constexpr std::string_view Snd_pusheractive = "sounds/pusheractive.wav";
    static constexpr std::string_view Snd_water = "sounds/water.wav";
    static constexpr std::string_view Snd_wind = "sounds/wind.wav";
    static constexpr std::string_view Snd_Frog1 = "sounds/frog1.wav";
    static constexpr std::string_view Snd_Frog2 = "sounds/frog2.wav";
    static constexpr std::string_view Snd_Frog3 = "sounds/frog3.wav";
    static constexpr std::string_view Snd_Frog4 = "sounds/frog4.wav";
    static constexpr std::string_view Snd_Frog5 = "sounds/frog5.wav";
    static constexpr std::string_view Snd_Frog6 = "sounds/frog6.wav";
    static constexpr std::string_view Snd_coin = "sounds/coin.wav";
    static constexpr std::string_view Snd_BGM1 = "sounds/bgm1.wav";
    static constexpr std::string_view Snd_BGM2 = "sounds/bgm2.wav";
    static constexpr std::string_view Snd_BGM3 = "sounds/bgm3.wav";
    // The numbering skips 4, so code must not build music names by counting from 1 to 5.
    static constexpr std::string_view Snd_BGM5 = "sounds/bgm5.wav";

    // One row of the list. Both fields are views and own no text, so whatever they point at must
    // outlive the row.
    struct Entry {
        std::string_view member;  // e.g. "Snd_select"
        std::string_view path;
    };
    // Must equal the number of path constants above: 31 played sounds, two unplayed effects and
    // four music tracks make 37. An initialiser list with more rows does not compile, but one with
    // fewer does and leaves empty entries at the end.
    static constexpr std::size_t Count = 37;
    // Every member, in catalog order.
    static const std::array<Entry, Count>& all();
};
