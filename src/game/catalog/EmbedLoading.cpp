/*
 * Builds its one-atlas catalog on the first call, then returns the same object.
 */
#include "catalog/EmbedLoading.h"

#include "catalog/CatalogPaths.h"

const eng::Catalog& EmbedLoading::catalog() {
    static const eng::Catalog c{"EmbedLoading", {catalog::atlas(loading)}};
    return c;
}
