/*
 * Lists a stage's gimmick atlases and crate bitmaps for loading, and also hands out single crate
 * faces from a cache of its own.
 */
#include "catalog/EmbedG.h"

#include <array>

#include "catalog/CatalogPaths.h"
#include "engine/assets/Resources.h"

const eng::Catalog& EmbedG::catalog() {
    static const eng::Catalog c = [] {
        eng::Catalog cat{"EmbedG", {catalog::playAtlas(gimmick1), catalog::playAtlas(gimmick2), catalog::playAtlas(shield)}};
        for (unsigned i = 1; i <= TBOX_COUNT; ++i) cat.items.push_back(catalog::looseBitmap("tbox" + std::to_string(i)));
        return cat;
    }();
    return c;
}

eng::TexturePtr EmbedG::tbox(unsigned n) {
    // One slot more than there are faces, so n is the index directly; slot 0 stays empty.
    static std::array<eng::TexturePtr, TBOX_COUNT + 1> cache;
    if (n < 1 || n > TBOX_COUNT) return nullptr;
    // A slot still null after a read is tried again on the next call.
    if (!cache[n]) cache[n] = eng::Texture::fromFile(eng::Resources::path(catalog::bitmap("tbox" + std::to_string(n))));
    return cache[n];
}
