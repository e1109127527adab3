#pragma once
// Pixels of one bitmap (an atlas page, a baked shape, a rendered text), kept in
// memory as straight-alpha ARGB8888. The renderer uploads a GPU copy lazily on
// first draw, so textures can be made and measured without any renderer.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

namespace eng {

class TextureData {
public:
    // Takes ownership of `surface` (converted to ARGB8888 when needed).
    static std::shared_ptr<TextureData> fromSurface(SDL_Surface* surface);
    // Loads a PNG (or any format SDL_image reads); nullptr when unreadable.
    static std::shared_ptr<TextureData> fromFile(const std::string& path);
    // A width x height bitmap of one colour 0xAARRGGBB.
    static std::shared_ptr<TextureData> solid(int width, int height, std::uint32_t argb);

    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }
    std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB; 0 outside

    // The GPU copy for `renderer`, made on first use.
    SDL_Texture* gpuTexture(SDL_Renderer* renderer);
    // A twin of this bitmap with its saturation changed (1 = same, 0 = grey);
    // made once per distinct saturation and kept.
    std::shared_ptr<TextureData> saturated(float saturation);
    // Drops every GPU copy (before the renderer they belong to goes away).
    static void releaseAllGpuTextures();
    // How many live bitmaps have a GPU copy now.
    static std::size_t gpuTextureCount();
    // Bytes of pixel memory held by all live bitmaps.
    static std::size_t totalBytes();

private:
    explicit TextureData(SDL_Surface* surface);
    void releaseGpu();

    SDL_Surface* surface_;
    int width_, height_;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    std::map<int, std::shared_ptr<TextureData>> saturatedTwins_;
};

using TextureDataPtr = std::shared_ptr<TextureData>;

}  // namespace eng
