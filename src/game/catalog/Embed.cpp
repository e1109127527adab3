/*
 * Holds the skin table as parallel arrays and builds the catalog that loads the skin atlases. A
 * skin's number is its index in each list, so a key, its two display names and its star limit are
 * tied together by position alone. The catalog is made from the atlas list in the class, and the
 * key test searches the same key list that the table uses.
 */
#include "catalog/Embed.h"

#include <algorithm>

#include "catalog/CatalogPaths.h"

// Adding, removing or moving a skin means the same change at the same index in nameE, nameIN and
// StarLimit. Multi-word keys use an underscore.
const std::array<std::string, Embed::SKIN_COUNT> Embed::fileName = {
    "Normal",   "Flower",     "Heart",    "Cupcake",   "Penguin",     "Cat",       "Beetle",    "Stag_beetle",
    "Pumpkin",  "Kangaroo",   "Hat",      "Guitar",    "Cactus",      "Watermelon", "Western",  "Businessman",
    "Superman", "Ladybug",    "Bee",      "Hamburger", "Mask",        "Fluffy",    "Line",      "Ribbon",
    "Astronaut", "Glasses",   "Polka_dot", "Detective", "Angel",      "Devil",     "Ninja",
};

// Display text only: index 7 shows "Stag beetle" while its key is "Stag_beetle", so these strings
// can't stand in for keys.
const std::array<std::string, Embed::SKIN_COUNT> Embed::nameE = {
    "Normal",   "Flower",     "Heart",    "Cupcake",   "Penguin",     "Cat",       "Beetle bug", "Stag beetle",
    "Pumpkin",  "Kangaroo",   "Hat",      "Guitar",    "Cactus",      "Watermelon", "Western",   "Businessman",
    "Superman", "Ladybug",    "Bee",      "Hamburger", "Mask",        "Fluffy also", "Line",     "Ribbon",
    "Astronaut", "Glasses",   "Polka dot", "Detective", "Angel",      "Devil",     "Ninja",
};

// Skin 3 ends in a blank ("Cupcake "): that is its name as shown.
const std::array<std::string, Embed::SKIN_COUNT> Embed::nameIN = {
    "Biasanya", "Bunga",      "Hart",     "Cupcake ",  "Penguin",     "Kucing",    "Kumbang",   "Kumbang rusa",
    "Labu kuning", "Kanguru", "Topi",     "Gitar",     "Kaktus",      "Semangka",  "Koboi",     "Pengusaha",
    "Superman", "Kepik",      "Lebah",    "Burger",    "Masker",      "Fluffy",    "Garis",     "Pita",
    "Astronot", "Kacamata",   "Pola polkadot", "Detektif", "Malaikat", "Iblis",    "Ninja",
};

// The limit is four times the skin number: skin 5 opens at 20 stars and skin 30 at 120. With 0,
// "Normal" is open from the start.
const std::array<unsigned, Embed::SKIN_COUNT> Embed::StarLimit = {
    0,  4,  8,  12, 16, 20, 24, 28, 32, 36,  40,  44,  48,  52,  56, 60,
    64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116, 120,
};

const std::array<unsigned, 4> Embed::FrogCount = {36, 55, 65, 80};

const eng::Catalog& Embed::catalog() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const eng::Catalog c = [] {
        eng::Catalog cat{"Embed", {}};
        for (const char* name : atlases) cat.items.push_back(catalog::playAtlas(name));
        return cat;
    }();
    return c;
}

// Exact, case-sensitive match: "Polka_dot" passes, "Polka dot" does not.
bool Embed::isSkinKey(const std::string& key) {
    return std::find(fileName.begin(), fileName.end(), key) != fileName.end();
}
