#pragma once
// Pixels of one bitmap (an atlas page, a baked shape, a rendered text), kept in
// memory as straight-alpha ARGB8888. The renderer uploads a GPU copy lazily on
// first draw, so textures can be made and measured without any renderer. A
// bake can be made to let its pixels go once the GPU copy is made (it is held
// once); when that copy is lost as well, its maker bakes it again.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

    // A number no other bitmap of this run has had.
    std::uint64_t serial() const { return serial_; }
    // Counts the changes of pixels in place (see updated()).
    std::uint64_t version() const { return version_; }
    // Whether pixels within `part` were changed in place after `version`
    // (what was made of them then is out of date); true as well when that is
    // too long ago to tell.
    bool changedSince(std::uint64_t version, const SDL_Rect& part) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels; nullptr once let go after the upload.
    SDL_Surface* surface() const { return surface_; }
    // Lets the pixels go as soon as the GPU copy is made (baked pictures,
    // which their maker can bake again).
    void releasePixelsOnUpload() { releaseOnUpload_ = true; }
    // Neither pixels nor a GPU copy are left: the picture must be made again.
    bool lost() const { return !surface_ && !gpu_; }
    std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB; 0 outside

    // Makes the bitmap `height` rows high, keeping its pixels (the new rows
    // clear); its GPU copy goes and is made again on next use. False when the
    // pixels are let go or no memory is to be had.
    bool grow(int height);
    // Tells that the pixels within `rect` were changed in place: the GPU copy,
    // if made, takes them, and the saturated twins of parts they meet go.
    void updated(const SDL_Rect& rect);

    // The GPU copy for `renderer`, made on first use.
    SDL_Texture* gpuTexture(SDL_Renderer* renderer);
    // A twin of the part `region` of this bitmap with its saturation changed
    // (1 = same, 0 = grey); made once per distinct saturation and region and
    // kept. Its pixel (0, 0) is the region's top-left one.
    std::shared_ptr<TextureData> saturated(float saturation, const SDL_Rect& region);
    // Drops every GPU copy (before the renderer they belong to goes away).
    static void releaseAllGpuTextures();
    // Bytes of pixel memory held by all live bitmaps (pixels not let go).
    static std::size_t totalBytes();
    // Bytes of the GPU copies made (four a pixel), and how many there are.
    static std::size_t gpuBytes();
    static std::size_t gpuCount();

private:
    explicit TextureData(SDL_Surface* surface);
    void releaseGpu();

    SDL_Surface* surface_;
    int width_, height_;
    std::uint64_t serial_;
    std::uint64_t version_ = 0;
    // The last changes in place, by the version each made.
    static constexpr std::size_t KEPT_CHANGES = 16;
    std::vector<std::pair<std::uint64_t, SDL_Rect>> changes_;
    bool releaseOnUpload_ = false;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    std::map<std::tuple<int, int, int, int, int>, std::shared_ptr<TextureData>> saturatedTwins_;
};

using TextureDataPtr = std::shared_ptr<TextureData>;

}  // namespace eng
