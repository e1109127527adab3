/*
 * Turns a stage file's member name into a path under the resource root and reads its text,
 * accepting only the names it can generate itself.
 */
#include "catalog/EmbedStageData.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/assets/Resources.h"

bool EmbedStageData::has(const std::string& n) {
    for (unsigned k = 1; k <= FILE_COUNT; ++k)
        if (n == name(k)) return true;
    return false;
}

// Does no range check: name(7) yields "stagelevel7", which has() then rejects.
std::string EmbedStageData::name(unsigned k) { return "stagelevel" + std::to_string(k); }

std::string EmbedStageData::relativePath(const std::string& n) { return "stages/" + n + ".xml"; }

std::string EmbedStageData::text(const std::string& n) {
    if (!has(n)) {
        std::fprintf(stderr, "EmbedStageData: no stage file named %s\n", n.c_str());
        return "";
    }
    const std::string path = eng::Resources::path(relativePath(n));
    std::optional<std::string> text = eng::Resources::read(path);
    if (!text) {
        std::fprintf(stderr, "EmbedStageData: cannot read %s: %s\n", path.c_str(), SDL_GetError());
        return "";
    }
    // The move is spelled out because *text is not itself a local variable, so a plain return
    // would copy the whole file text.
    return std::move(*text);
}
