/*
 * Checks background names against the fixed atlas list and reads an atlas from its XML description
 * on request.
 */
#include "catalog/EmbedBG.h"

#include <algorithm>

#include "catalog/CatalogPaths.h"
#include "engine/assets/Resources.h"

bool EmbedBG::has(const std::string& name) {
    return std::any_of(atlases.begin(), atlases.end(), [&](const char* a) { return name == a; });
}

eng::TextureAtlasPtr EmbedBG::makeAtlas(const std::string& name, eng::TexturePages* pages) {
    // Unknown names stop here, before a path is built or a file is touched.
    if (!has(name)) return nullptr;
    return eng::TextureAtlas::fromFile(eng::Resources::path(catalog::atlasXml(name)), pages);
}
