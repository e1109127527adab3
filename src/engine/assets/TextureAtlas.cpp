/*
 * Turns an atlas description into named textures that all view one bitmap. fromFile() reads the
 * description for the bitmap's name, loads it, may copy it into a shared page, and hands both to
 * fromXml(), which cuts the sub-textures. The bitmap may thus be just a region of a larger page,
 * so cutting works from that region. The lookups then read a map sorted by name.
 */
#include "engine/assets/TextureAtlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <optional>

#include "engine/assets/Resources.h"

namespace eng {

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(TexturePtr atlasTexture, const std::string& xmlText) {
    if (!atlasTexture) return nullptr;
    pugi::xml_document doc;
    if (!doc.load_buffer(xmlText.data(), xmlText.size())) return nullptr;
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) return nullptr;
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->atlas_ = atlasTexture;
    const Rectangle bitmap = atlasTexture->region();
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        if (name.empty()) continue;
        Rectangle r(sub.attribute("x").as_float(), sub.attribute("y").as_float(), sub.attribute("width").as_float(),
                    sub.attribute("height").as_float());
        // The description counts from the bitmap's own corner, so each rectangle is shifted to
        // where the bitmap sits. For a bitmap at x 512 and 256 wide, a sub-texture at x 200 and
        // 100 wide starts at 712 and is cut at 768, leaving a width of 56. Uncut, it could show a
        // neighbour on the same page.
        r = Rectangle(r.x + bitmap.x, r.y + bitmap.y, r.width, r.height).intersection(bitmap);
        std::optional<Rectangle> frame;
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            frame = Rectangle(sub.attribute("frameX").as_float(), sub.attribute("frameY").as_float(),
                              sub.attribute("frameWidth").as_float(), sub.attribute("frameHeight").as_float());
        }
        // A name that occurs twice keeps the later entry.
        atlas->textures_[name] = std::make_shared<Texture>(atlasTexture->data(), r, frame, atlasTexture->lease());
    }
    return atlas;
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFile(const std::string& xmlPath, TexturePages* pages) {
    const std::optional<std::string> text = Resources::read(xmlPath);
    if (!text) return nullptr;
    const std::string& xml = *text;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return nullptr;
    std::string image = doc.child("TextureAtlas").attribute("imagePath").as_string();
    // The emptiness test must come first, since front() needs a character.
    if (image.empty() || image.find("..") != std::string::npos || image.front() == '/') return nullptr;
    const auto slash = xmlPath.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : xmlPath.substr(0, slash + 1);
    TexturePtr bitmap = Texture::fromFile(dir + image);
    if (bitmap && pages) {
        const TextureDataPtr& own = bitmap->data();
        // When the bitmap does not fit or no place is given, it keeps its own pixels and the atlas
        // is built from those.
        if (pages->fits(own->width(), own->height()))
            if (auto place = pages->place(own->surface())) {
                const SDL_Rect& at = place->rect;
                bitmap = std::make_shared<Texture>(place->page, Rectangle(static_cast<float>(at.x), static_cast<float>(at.y),
                                                                          static_cast<float>(at.w), static_cast<float>(at.h)),
                                                   std::nullopt, place->lease);
            }
    }
    return fromXml(bitmap, xml);
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    // Names with a common prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch: "star" takes "star1" and "star2" and ends at
    // "sun". An empty prefix takes everything.
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.rfind(prefix, 0) == 0; ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::names() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (auto& [n, t] : textures_) out.push_back(n);
    return out;
}

}  // namespace eng
