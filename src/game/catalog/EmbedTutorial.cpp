/*
 * Reads the whole tutorial movie anew on each call, keeping no copy; a failed read gives a warning
 * and an empty string.
 */
#include "catalog/EmbedTutorial.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/assets/Resources.h"

std::string EmbedTutorial::movieText() {
    const std::string path = eng::Resources::path(Tutorial);
    std::optional<std::string> text = eng::Resources::read(path);
    if (!text) {
        std::fprintf(stderr, "tutorial: cannot read the movie %s: %s\n", path.c_str(), SDL_GetError());
        return {};
    }
    return std::move(*text);
}
