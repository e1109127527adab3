/*
 * Settles on a resource root at first use, joins names to it and opens or reads what lies there.
 * The root and the replaceable opener are function-local statics, so they exist before any caller
 * needs them, whatever the start-up order. open() takes its path as given, without adding the
 * root, and read() goes through open(), so a replaced opener serves both.
 */
#include "engine/assets/Resources.h"

#include <cstdlib>
#include <utility>

namespace eng {

namespace {

std::string& rootDir() {
    static std::string dir = [] {
        if (const char* env = std::getenv("VELMO_ASSETS"); env && *env) return std::string(env);
        char* b = SDL_GetBasePath();
        if (!b) return std::string();  // inside a package: bare names
        const std::string base = b;
        SDL_free(b);
        // Programs in a folder of the build tree (tests, tools) find it one up.
        for (const char* candidate : {"assets", "../assets"}) {
            // SDL's base path ends in a separator, so the candidate joins on directly. The font
            // marks a usable folder; when neither candidate has it, the plain "assets" folder is
            // still returned.
            const std::string found = base + candidate;
            if (SDL_RWops* probe = SDL_RWFromFile((found + "/fonts/Kodomo.ttf").c_str(), "rb")) {
                SDL_RWclose(probe);
                return found;
            }
        }
        return base + "assets";
    }();
    return dir;
}

Resources::Opener& opener() {
    static Resources::Opener fn;
    return fn;
}

}  // namespace

const std::string& Resources::root() { return rootDir(); }
void Resources::setRoot(const std::string& dir) { rootDir() = dir; }

std::string Resources::path(const std::string& relative) {
    const std::string& r = rootDir();
    return r.empty() ? relative : r + "/" + relative;
}

SDL_RWops* Resources::open(const std::string& path) {
    if (opener()) return opener()(path);
    return SDL_RWFromFile(path.c_str(), "rb");
}

std::optional<std::string> Resources::read(const std::string& path) {
    SDL_RWops* rw = open(path);
    if (!rw) return std::nullopt;
    std::size_t size = 0;
    // The final 1 makes SDL close the stream, on failure too.
    void* data = SDL_LoadFile_RW(rw, &size, 1);
    if (!data) return std::nullopt;
    std::string bytes(static_cast<const char*>(data), size);
    SDL_free(data);
    return bytes;
}

void Resources::setOpener(Opener fn) { opener() = std::move(fn); }

}  // namespace eng
