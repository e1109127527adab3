/*
 * Builds, on first use, a catalog of one atlas on the shared play pages.
 */
#include "catalog/EmbedPause.h"

#include "catalog/CatalogPaths.h"

const eng::Catalog& EmbedPause::catalog() {
    static const eng::Catalog c{"EmbedPause", {catalog::playAtlas(pause)}};
    return c;
}
