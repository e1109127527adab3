/*
 * Checks a bitmap name, then loads it on first request into a map shared by later calls.
 */
#include "catalog/EmbedBlock.h"

#include <map>

#include "catalog/CatalogPaths.h"
#include "engine/assets/Resources.h"

namespace {
// Accepts the stem plus one or two digits without a leading zero: with count 21, "block21" passes,
// "block07" and "block22" fail. The length limit also keeps stoul in range.
bool numbered(const std::string& name, const std::string& stem, unsigned count) {
    if (name.rfind(stem, 0) != 0 || name.size() == stem.size() || name.size() > stem.size() + 2) return false;
    const std::string digits = name.substr(stem.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return false;
    const unsigned n = static_cast<unsigned>(std::stoul(digits));
    return n >= 1 && n <= count;
}
}  // namespace

bool EmbedBlock::has(const std::string& name) {
    return numbered(name, "block", BLOCK_COUNT) || numbered(name, "wall", walllength) || name == ice ||
           name == StoneBlock || name == MoveBar;
}

eng::TexturePtr EmbedBlock::get(const std::string& name) {
    static std::map<std::string, eng::TexturePtr> cache;
    if (!has(name)) return nullptr;
    // Inserts a null entry first; if loading yields null, the next call tries again.
    auto& t = cache[name];
    if (!t) t = eng::Texture::fromFile(eng::Resources::path(catalog::bitmap(name)));
    return t;
}
