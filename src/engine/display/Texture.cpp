/*
 * Wraps bitmaps as pictures; both factories cover the whole bitmap, set no frame or lease, and
 * hand back nullptr when no bitmap could be had.
 */
#include "engine/display/Texture.h"

namespace eng {

Texture::Texture(TextureDataPtr data, Rectangle region, std::optional<Rectangle> frame,
                 std::shared_ptr<const void> lease)
    : data_(std::move(data)), region_(region), frame_(frame), lease_(std::move(lease)) {}

std::shared_ptr<Texture> Texture::fromData(TextureDataPtr data) {
    if (!data) return nullptr;
    // Measured first, since the move below empties `data`.
    Rectangle r(0, 0, static_cast<float>(data->width()), static_cast<float>(data->height()));
    return std::make_shared<Texture>(std::move(data), r);
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path) {
    return fromData(TextureData::fromFile(path));
}

}  // namespace eng
