#pragma once
// Where the build puts each kind of embedded resource, relative to the
// resource root: atlases as NAME.png + NAME.xml, loose bitmaps as NAME.png.

#include <string>

#include "engine/assets/AssetSet.h"

namespace catalog {

inline std::string atlasImage(const std::string& name) { return "atlases/" + name + ".png"; }
inline std::string atlasXml(const std::string& name) { return "atlases/" + name + ".xml"; }
inline std::string bitmap(const std::string& name) { return "bitmaps/" + name + ".png"; }

inline eng::CatalogItem atlas(const std::string& name) {
    return {eng::CatalogItem::Kind::Atlas, name, atlasImage(name), atlasXml(name)};
}
// An atlas drawn in play beside the others of its kind: it shares the play's
// texture pages (see Asset::playPages).
inline eng::CatalogItem playAtlas(const std::string& name) {
    eng::CatalogItem item = atlas(name);
    item.paged = true;
    return item;
}
inline eng::CatalogItem looseBitmap(const std::string& name) {
    return {eng::CatalogItem::Kind::Bitmap, name, bitmap(name), ""};
}

}  // namespace catalog
