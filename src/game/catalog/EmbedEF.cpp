/*
 * Holds the effect table as parallel arrays and builds the catalog that loads the effect atlases.
 * An effect's number is its index in each list, so key, names, variant count and star limit must
 * stay in the same order.
 */
#include "catalog/EmbedEF.h"

#include <algorithm>

#include "catalog/CatalogPaths.h"

// Some keys end in an underscore to part the key from the variant number: "FW1_" gives
// "effect_FW1_1" to "effect_FW1_6".
const std::array<std::string, EmbedEF::EFFECT_COUNT> EmbedEF::fileName = {
    "Normal", "Flower", "Heart", "Star",  "Spiral",     "Ice",      "FW1_",      "Foot",   "Candy", "Riceball",
    "Snow",   "FW2_",   "Twink", "Strawberry", "Pinwheel", "Spiderweb", "Screen", "Leaf", "Frog",
};

const std::array<std::string, EmbedEF::EFFECT_COUNT> EmbedEF::effectName = {
    "Normal", "Flower", "Heart", "Star", "Spiral", "Ice", "Fireworks 1", "Foot Point", "Candy", "Rice Ball",
    "Snow", "Fireworks 2", "Twink", "Strawberry", "Pinwheel", "Spider's Web", "Screen", "Lotus Leaf", "Frog",
};

const std::array<std::string, EmbedEF::EFFECT_COUNT> EmbedEF::effectNameIN = {
    "Biasanya", "Bunga", "Hart", "Bintang", "Spiral", "Es", "Kembang api 1", "Jejak kaki", "permen", "Rice Ball",
    "Salju", "Kembang api 2", "Bintang binar", "Stroberi", "Whirligig", "Laba-laba benang", "Warna ledakan",
    "Daun lotus", "Katak",
};

// The highest variant number of each key, counted from 1: "Ice" at index 5 has 3.
const std::array<unsigned, EmbedEF::EFFECT_COUNT> EmbedEF::data = {
    1, 8, 8, 8, 4, 3, 6, 8, 8, 4, 8, 8, 4, 4, 4, 4, 4, 8, 8,
};

// Rises with the index, in uneven steps: 26 stars open effects 0 to 5, as effect 6 needs 27.
const std::array<unsigned, EmbedEF::EFFECT_COUNT> EmbedEF::StarLimit = {
    0, 6, 10, 15, 20, 24, 27, 30, 35, 40, 43, 45, 47, 50, 52, 55, 58, 60, 65,
};

const eng::Catalog& EmbedEF::catalog() {
    static const eng::Catalog c = [] {
        eng::Catalog cat{"EmbedEF", {}};
        for (const char* name : atlases) cat.items.push_back(catalog::playAtlas(name));
        return cat;
    }();
    return c;
}

bool EmbedEF::isEffectKey(const std::string& key) {
    return std::find(fileName.begin(), fileName.end(), key) != fileName.end();
}
