/*
 * Loads queued bitmaps and atlases a few at a time and finds textures by name in what has been
 * loaded. loadQueue() enters the set in a global list; each pumpAll() walks that list, loads items
 * within a time budget and reports progress, and a set leaves the list when its queue is empty.
 * Progress callbacks may start, purge or destroy sets during that walk, so leaving only nulls a
 * slot, and callbacks run from local copies.
 */
#include "engine/assets/AssetSet.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/Resources.h"

namespace eng {

namespace {
std::vector<AssetSet*>& loadingSets() {
    // Never destroyed: sets may still unregister while the program exits.
    static auto* list = new std::vector<AssetSet*>;
    return *list;
}
// Nulls the slot instead of erasing it, because pumpAll() may be walking the list by index; it
// removes the nulls when it is done. A set that is not listed changes nothing.
void stopPumping(AssetSet* set) {
    auto& list = loadingSets();
    std::replace(list.begin(), list.end(), set, static_cast<AssetSet*>(nullptr));
}
}  // namespace

AssetSet::AssetSet(float scaleFactor, bool useMipmaps) : scale_(scaleFactor), mipmaps_(useMipmaps) {}

// A listed set must not leave its pointer behind for the next pumpAll().
AssetSet::~AssetSet() { stopPumping(this); }

void AssetSet::enqueue(const Catalog& catalog) {
    // Recorded at once, so hasCatalog() is true before any item has been read.
    catalogs_.push_back(catalog.name);
    for (const auto& item : catalog.items) queue_.push_back(item);
}

bool AssetSet::hasCatalog(const std::string& catalogName) const {
    return std::find(catalogs_.begin(), catalogs_.end(), catalogName) != catalogs_.end();
}

void AssetSet::loadQueue(Progress onProgress) {
    onProgress_ = std::move(onProgress);
    if (queue_.empty()) {
        loading_ = false;
        // Moved to a local first: the callback may start another load or destroy this set.
        Progress fn = std::move(onProgress_);
        onProgress_ = nullptr;
        if (fn) fn(1.0);
        return;
    }
    // Called again during a load, this counts afresh from the items still queued, and the set is
    // not listed twice.
    totalQueued_ = queue_.size();
    loaded_ = 0;
    if (!loading_) {
        loading_ = true;
        loadingSets().push_back(this);
    }
    if (onProgress_) onProgress_(0.0);
}

bool AssetSet::loadNext() {
    if (queue_.empty()) return false;
    CatalogItem item = queue_.front();
    queue_.erase(queue_.begin());
    if (item.kind == CatalogItem::Kind::Atlas) {
        TexturePages* pages = item.paged ? pages_.get() : nullptr;
        if (auto atlas = TextureAtlas::fromFile(Resources::path(item.xmlPath), pages)) addTextureAtlas(item.name, atlas);
        else SDL_Log("asset set: atlas %s could not be read", item.name.c_str());
    } else {
        if (auto tex = Texture::fromFile(Resources::path(item.imagePath))) addTexture(item.name, tex);
        else SDL_Log("asset set: bitmap %s could not be read", item.name.c_str());
    }
    // An item that could not be read counts as well, so a bad file is logged and skipped without
    // holding up the queue.
    ++loaded_;
    return true;
}

void AssetSet::reportProgress() {
    if (queue_.empty()) {
        loading_ = false;
        // Unregistered before the callback, since no member may be touched once it has run.
        stopPumping(this);
        Progress fn = std::move(onProgress_);
        onProgress_ = nullptr;
        if (fn) fn(1.0);  // may release or destroy this set
        return;
    }
    if (onProgress_) {
        Progress fn = onProgress_;
        // The 1 added to the total keeps the fraction below 1.0, which is reported only at the
        // end: with 4 items the steps are 0.2, 0.4, 0.6 and then 1.0.
        fn(totalQueued_ ? static_cast<double>(loaded_) / static_cast<double>(totalQueued_ + 1) : 0.0);
    }
}

void AssetSet::pumpAll(double budgetSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto& list = loadingSets();
    // Sets added by callbacks wait for the next call. The list is indexed afresh on each step
    // because adding to it may move its storage.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        AssetSet* set = list[i];
        if (!set) continue;
        // Each set loads at least one item per call, even with the budget used up, so no set
        // starves behind a slow one. The budget is shared by all sets and is checked between
        // items, so one large item can overrun it.
        do {
            set->loadNext();
        } while (!set->queue_.empty() &&
                 static_cast<double>(SDL_GetPerformanceCounter() - start) / freq < budgetSeconds);
        set->reportProgress();  // `set` may be gone after this
    }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

// More than one pass may be needed, as a callback can start further sets.
void AssetSet::finishAll() {
    while (!loadingSets().empty()) pumpAll(1e9);
}

void AssetSet::addTexture(const std::string& name, TexturePtr texture) { textures_[name] = std::move(texture); }

void AssetSet::addTextureAtlas(const std::string& name, TextureAtlasPtr atlas) {
    for (auto& [n, a] : atlases_)
        if (n == name) {
            // Replaced in place, so the atlas keeps its position in the search order of
            // getTexture().
            a = std::move(atlas);
            return;
        }
    atlases_.emplace_back(name, std::move(atlas));
}

// A single bitmap hides an atlas texture of the same name; among atlases the one added first wins.
TexturePtr AssetSet::getTexture(const std::string& name) const {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    for (auto& [n, atlas] : atlases_)
        if (auto t = atlas->getTexture(name)) return t;
    return nullptr;
}

std::vector<TexturePtr> AssetSet::getTextures(const std::string& prefix) const {
    std::vector<std::pair<std::string, TexturePtr>> found;
    for (auto& [n, t] : textures_)
        if (n.rfind(prefix, 0) == 0) found.emplace_back(n, t);
    for (auto& [an, atlas] : atlases_)
        for (auto& n : atlas->names())
            if (n.rfind(prefix, 0) == 0) found.emplace_back(n, atlas->getTexture(n));
    // Plain text order, so numbered frames need leading zeros: "walk10" comes before "walk2". A
    // name found in several places appears once for each.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<TexturePtr> out;
    for (auto& [n, t] : found) out.push_back(t);
    return out;
}

TextureAtlasPtr AssetSet::getTextureAtlas(const std::string& name) const {
    for (auto& [n, a] : atlases_)
        if (n == name) return a;
    return nullptr;
}

std::vector<std::string> AssetSet::textureNames() const {
    std::vector<std::string> out;
    for (auto& [n, t] : textures_) out.push_back(n);
    for (auto& [an, atlas] : atlases_)
        for (auto& n : atlas->names()) out.push_back(n);
    return out;
}

void AssetSet::purge() {
    textures_.clear();
    atlases_.clear();
    queue_.clear();
    catalogs_.clear();
    // Dropped without a final call, so a load cut short here never reports 1.0.
    onProgress_ = nullptr;
    if (loading_) {
        loading_ = false;
        stopPumping(this);
    }
}

}  // namespace eng
