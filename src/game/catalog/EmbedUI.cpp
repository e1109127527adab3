/*
 * Builds the interface catalog once, with only the button atlas on the shared play pages.
 */
#include "catalog/EmbedUI.h"

#include "catalog/CatalogPaths.h"

const eng::Catalog& EmbedUI::catalog() {
    static const eng::Catalog c{"EmbedUI",
                                {catalog::playAtlas(otherBtn), catalog::atlas(settings), catalog::looseBitmap(NoImageBmd)}};
    return c;
}
