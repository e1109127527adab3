#pragma once
// Pictures that arrive from the network: only PNG and JPEG are read, and their
// size is read from the file's header and checked before any decoding, so a
// file that claims a huge picture costs nothing.

#include <SDL.h>

#include <optional>
#include <string_view>

namespace eng {

class WebImage {
public:
    enum class Format { Png, Jpeg };
    struct Header {
        Format format;
        int width;
        int height;
    };
    // Format and size from the bytes' header; nullopt when the bytes are not a
    // PNG or JPEG file, or the header is cut short.
    static std::optional<Header> probe(std::string_view bytes);
    // Decodes a picture of at most maxSide pixels on each side and at least one;
    // nullptr (with a warning on stderr) otherwise. The caller owns the surface.
    static SDL_Surface* decode(std::string_view bytes, int maxSide);
};

}  // namespace eng
