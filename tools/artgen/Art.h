#pragma once
// The art generator's shared vocabulary: a picture is a name, a size in pixels
// and a cairo drawing function; an atlas is a named list of pictures that the
// packer lays out on one page; loose bitmaps are written one file each.
// Every family of art (frogs, effects, interface, gimmicks, backgrounds) lives
// in its own source file and returns its atlases through one function below.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// Draws into a cleared, transparent width x height surface of its own;
// (0, 0) is top-left. Pictures are drawn on several threads at once, so a
// draw function must not touch shared mutable state.
using DrawFn = std::function<void(cairo_t* cr, int width, int height)>;

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    DrawFn draw;
    bool tiles = false;  // a repeating fill: the contact sheet shows it 2 x 2
    // Drawn out to its canvas edges on purpose: a full-frame backdrop, a fill
    // the game stretches, a link that joins the next. Every other picture is
    // drawn one pixel in from its edges, so that no part of it is cut off.
    bool fillsFrame = false;
};

struct AtlasSpec {
    std::string name;                // "skin1": written as skin1.png + skin1.xml
    std::vector<Picture> pictures;
};

// The families (frogs, effects, interface, gimmicks, backgrounds, loose
// bitmaps) register themselves from their own source files:
//   static art::Family frogs("frogs", [] { return std::vector<art::AtlasSpec>{...}; });
// An AtlasSpec whose name is empty holds loose bitmaps, written one file each.
using FamilyFn = std::function<std::vector<AtlasSpec>()>;
struct Family {
    Family(const std::string& name, FamilyFn make);
};
struct RegisteredFamily {
    std::string name;
    FamilyFn make;
};
std::vector<RegisteredFamily>& families();

// The one palette of the game (0xRRGGBB).
namespace palette {
inline constexpr unsigned outline = 0x3B2A1E;     // warm dark brown outlines
inline constexpr unsigned frogGreen = 0x6CC24A;
inline constexpr unsigned frogLight = 0xB8E986;
inline constexpr unsigned frogDark = 0x3E8E2F;
inline constexpr unsigned belly = 0xF4F1C9;
inline constexpr unsigned white = 0xFFFFFF;
inline constexpr unsigned cream = 0xFBF4D0;
inline constexpr unsigned leaf = 0x7CBD27;
inline constexpr unsigned sky = 0xBFE6F5;
inline constexpr unsigned red = 0xE8524A;
inline constexpr unsigned orange = 0xF5A03A;
inline constexpr unsigned yellow = 0xF7D23E;
inline constexpr unsigned blue = 0x4A9BE8;
inline constexpr unsigned pink = 0xF59AC0;
inline constexpr unsigned purple = 0x9B6BD6;
inline constexpr unsigned grey = 0x9FA0A0;
inline constexpr unsigned brown = 0x9A6A3A;
}  // namespace palette

}  // namespace art
