/*
 * Locates the asset folder on first use and builds resource paths below it. The result is kept for
 * the whole run unless setRoot() replaces it.
 */
#include "engine/assets/Resources.h"

#include <SDL.h>

#include <cstdlib>

namespace eng {

namespace {
std::string& rootDir() {
    // The initializer runs once, so later changes to the environment variable have no effect. A
    // value that is set and not empty wins without any check that the folder exists.
    static std::string dir = [] {
        if (const char* env = std::getenv("VELMO_ASSETS"); env && *env) return std::string(env);
        std::string base;
        if (char* b = SDL_GetBasePath()) {
            base = b;
            SDL_free(b);
        }
        // Programs in a folder of the build tree (tests, tools) find it one up.
        for (const char* candidate : {"assets", "../assets"}) {
            const std::string found = base + candidate;
            // Opening a known font tells a real asset folder from a missing one.
            if (SDL_RWops* probe = SDL_RWFromFile((found + "/fonts/Kodomo.ttf").c_str(), "rb")) {
                SDL_RWclose(probe);
                return found;
            }
        }
        return base + "assets";
    }();
    return dir;
}
}  // namespace

const std::string& Resources::root() { return rootDir(); }
void Resources::setRoot(const std::string& dir) { rootDir() = dir; }
std::string Resources::path(const std::string& relative) { return rootDir() + "/" + relative; }

}  // namespace eng
