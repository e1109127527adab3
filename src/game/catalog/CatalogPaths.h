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
inline eng::CatalogItem looseBitmap(const std::string& name) {
    return {eng::CatalogItem::Kind::Bitmap, name, bitmap(name), ""};
}

}  // namespace catalog
