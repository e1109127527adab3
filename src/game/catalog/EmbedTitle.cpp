/*
 * Builds its two-atlas catalog on the first call, then returns the same object.
 */
#include "catalog/EmbedTitle.h"

#include "catalog/CatalogPaths.h"

const eng::Catalog& EmbedTitle::catalog() {
    static const eng::Catalog c{"EmbedTitle", {catalog::atlas(title), catalog::atlas(title_btn)}};
    return c;
}
