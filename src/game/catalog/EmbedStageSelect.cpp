/*
 * Builds its one-atlas catalog on the first call, then returns the same object.
 */
#include "catalog/EmbedStageSelect.h"

#include "catalog/CatalogPaths.h"

const eng::Catalog& EmbedStageSelect::catalog() {
    static const eng::Catalog c{"EmbedStageSelect", {catalog::atlas(stageselect)}};
    return c;
}
