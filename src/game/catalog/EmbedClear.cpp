/*
 * Builds the four-atlas catalog on the first call and returns that same object afterwards.
 */
#include "catalog/EmbedClear.h"

#include "catalog/CatalogPaths.h"

const eng::Catalog& EmbedClear::catalog() {
    static const eng::Catalog c{"EmbedClear",
                                {catalog::atlas(start), catalog::atlas(stageclear), catalog::atlas(Fireworks1),
                                 catalog::atlas(Fireworks2)}};
    return c;
}
