#pragma once
// An atlas: one bitmap and its description in the common TextureAtlas XML form
//   <TextureAtlas imagePath="a.png">
//     <SubTexture name="n" x y width height [frameX frameY frameWidth frameHeight]/>
//   </TextureAtlas>
// Each sub-texture becomes a texture found by its name.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Texture.h"
#include "engine/display/TexturePages.h"

namespace eng {

class TextureAtlas {
public:
    // nullptr when the description is not readable; sub-textures that lie
    // outside the bitmap are clipped to it.
    static std::shared_ptr<TextureAtlas> fromXml(TexturePtr atlasTexture, const std::string& xmlText);
    // Reads the description and the bitmap beside it (imagePath is relative to
    // it). With `pages` the bitmap is copied into a shared page when it fits
    // one, and its own pixels go.
    static std::shared_ptr<TextureAtlas> fromFile(const std::string& xmlPath, TexturePages* pages = nullptr);

    TexturePtr getTexture(const std::string& name) const;
    // Textures whose names start with `prefix`, sorted by name.
    std::vector<TexturePtr> getTextures(const std::string& prefix) const;
    std::vector<std::string> names() const;
    const TexturePtr& atlasTexture() const { return atlas_; }

private:
    TexturePtr atlas_;
    std::map<std::string, TexturePtr> textures_;
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

}  // namespace eng
