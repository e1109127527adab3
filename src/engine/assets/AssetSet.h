#pragma once
// A store of textures filled by queueing whole catalogs and loading the queue
// over the following frames, then released as a whole. Lookup by name searches
// the loose textures first, then every atlas in the order they were added.
// Textures are shared, so pictures that still show one survive a release.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextureAtlas.h"

namespace eng {

// One embedded resource of a catalog; paths are relative to Resources::root().
struct CatalogItem {
    enum class Kind { Atlas, Bitmap };
    Kind kind;
    std::string name;       // the atlas name, or the texture name of a bitmap
    std::string imagePath;  // bitmap (for an atlas: its page)
    std::string xmlPath;    // atlas description (atlases only)
    // An atlas drawn beside the other paged ones: copied into the set's shared
    // pages, when it has them, so that they share draw calls.
    bool paged = false;
};

// A named group of resources that is loaded together.
struct Catalog {
    std::string name;
    std::vector<CatalogItem> items;
};

class AssetSet {
public:
    using Progress = std::function<void(double ratio)>;

    explicit AssetSet(float scaleFactor = 1, bool useMipmaps = true);
    ~AssetSet();
    AssetSet(const AssetSet&) = delete;
    AssetSet& operator=(const AssetSet&) = delete;

    float scaleFactor() const { return scale_; }
    bool useMipmaps() const { return mipmaps_; }

    // The pages that the paged atlases of this set are copied into; shared
    // with other sets whose atlases are drawn together with these.
    void setPages(TexturePagesPtr pages) { pages_ = std::move(pages); }

    void enqueue(const Catalog& catalog);
    std::size_t numQueuedItems() const { return queue_.size(); }
    // Loads the queue over the coming frames, reporting ratios from 0 to 1 to
    // `onProgress`; an empty queue reports 1 at once, before this returns.
    void loadQueue(Progress onProgress);
    bool isLoading() const { return loading_; }

    void addTexture(const std::string& name, TexturePtr texture);
    void addTextureAtlas(const std::string& name, TextureAtlasPtr atlas);
    TexturePtr getTexture(const std::string& name) const;
    std::vector<TexturePtr> getTextures(const std::string& prefix) const;
    TextureAtlasPtr getTextureAtlas(const std::string& name) const;
    std::vector<std::string> textureNames() const;
    bool hasCatalog(const std::string& catalogName) const;

    // Frees every texture, atlas and queued item; a second call changes nothing.
    void purge();

    // Loads queued items of every set that is loading, for about `budgetSeconds`
    // (at least one item per set); called once per frame by the host.
    static void pumpAll(double budgetSeconds);
    // Loads everything queued right now (tests and tools).
    static void finishAll();

private:
    bool loadNext();  // false when the queue is empty
    void reportProgress();

    float scale_;
    bool mipmaps_;
    std::vector<CatalogItem> queue_;
    std::size_t totalQueued_ = 0;
    std::size_t loaded_ = 0;
    bool loading_ = false;
    Progress onProgress_;
    TexturePagesPtr pages_;
    std::map<std::string, TexturePtr> textures_;
    std::vector<std::pair<std::string, TextureAtlasPtr>> atlases_;
    std::vector<std::string> catalogs_;
};

using AssetSetPtr = std::shared_ptr<AssetSet>;

}  // namespace eng
