#pragma once
// Where the built resources live and how they are read. Every resource (the
// font, pictures, sounds, atlas descriptions, stage files, the tutorial
// movie) is read through SDL's file layer, which also reads inside an
// application package (an Android package's assets).
//
// The root: $VELMO_ASSETS when set; else the "assets" folder at SDL's base
// path (beside the executable; in a build tree, programs one folder down
// find it one folder up; in an iOS bundle, its resources). Where SDL has no
// base path (Android), the root is empty and resources are the bare names
// inside the package.

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

namespace eng {

class Resources {
public:
    Resources() = delete;

    static const std::string& root();
    static void setRoot(const std::string& dir);
    // The resource path of a name below the root: root() + "/" + relative,
    // or the bare name when the root is empty.
    static std::string path(const std::string& relative);

    // Opens a resource path for reading; nullptr (SDL_GetError says why) when
    // it cannot. The caller owns the stream.
    static SDL_RWops* open(const std::string& path);
    // The whole content of a resource; nullopt when it cannot be read.
    static std::optional<std::string> read(const std::string& path);

    // Test seam: opens resource paths in place of the file layer (a package
    // held in memory, say). An empty function restores the file layer.
    using Opener = std::function<SDL_RWops*(const std::string& path)>;
    static void setOpener(Opener opener);
};

}  // namespace eng
