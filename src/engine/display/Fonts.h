#pragma once
// The registry of TrueType fonts by name. Each font file is read into memory
// once; SDL_ttf faces are opened from it per (name, pixel size, bold) and kept
// until releaseAll. "Kodomo" (fonts/Kodomo.ttf of the resources) is known from
// the start and stands in for any name that was never registered.
//
// Bold: a font may name a separate bold file. One that does not gets SDL_ttf's
// synthetic bold for bold text. The Kodomo file is already the bold cut, so it
// is registered with itself as its bold file: bold and plain Kodomo look alike.

#include <SDL_ttf.h>

#include <string>

namespace eng {

class Fonts {
public:
    static constexpr const char* DEFAULT_FONT = "Kodomo";

    // Registers (or replaces) a font; paths are files on disk. Faces already
    // opened for that name are closed.
    static void registerFont(const std::string& name, const std::string& path, const std::string& boldPath = "");
    static bool isRegistered(const std::string& name);

    // The face of `name` at `pixelSize` pixels (the em height), owned by the
    // registry; the default font for an unknown name; nullptr when no font
    // file can be read. Starts SDL_ttf on first use.
    static TTF_Font* get(const std::string& name, int pixelSize, bool bold);

    // Closes every face and forgets the file contents (the registrations stay).
    static void releaseAll();
};

}  // namespace eng
