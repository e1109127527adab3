#pragma once
// A picture to draw: a rectangle of a bitmap (a whole bitmap, or a sub-texture
// of an atlas) with an optional frame that restores the trimmed margins.
// Textures are shared: a picture keeps its bitmap alive after its set is released.

#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/display/TextureData.h"

namespace eng {

class Texture {
public:
    // `region` is in pixels of `data`; `frame` (x, y, w, h) as in an atlas
    // description: the picture sits at (-x, -y) inside a frame of w x h.
    // `lease`: what holds the picture's place when `data` is a shared page
    // (see TexturePages); kept as long as the texture.
    Texture(TextureDataPtr data, Rectangle region, std::optional<Rectangle> frame = std::nullopt,
            std::shared_ptr<const void> lease = nullptr);

    static std::shared_ptr<Texture> fromData(TextureDataPtr data);
    static std::shared_ptr<Texture> fromFile(const std::string& path);

    // Size of the picture including its frame.
    float width() const { return frame_ ? frame_->width : region_.width; }
    float height() const { return frame_ ? frame_->height : region_.height; }
    const Rectangle& region() const { return region_; }
    const std::optional<Rectangle>& frame() const { return frame_; }
    const TextureDataPtr& data() const { return data_; }
    const std::shared_ptr<const void>& lease() const { return lease_; }

private:
    TextureDataPtr data_;
    Rectangle region_;
    std::optional<Rectangle> frame_;
    std::shared_ptr<const void> lease_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
