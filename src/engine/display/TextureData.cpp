/*
 * Turns surfaces, image files and plain colours into bitmaps, and makes GPU copies of them on
 * demand. Creation ends in the private constructor, which enters the bitmap in a process-wide set;
 * the byte counts and the release of all GPU copies walk that set. Code that writes into the
 * pixels must then call updated(), which numbers the change, drops the saturated twins it meets
 * and patches the GPU copy.
 */
#include "engine/display/TextureData.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/assets/Resources.h"

namespace eng {

namespace {
std::set<TextureData*>& liveData() {
    // Never destroyed: cached bitmaps may still go while the program exits.
    static auto* set = new std::set<TextureData*>;
    return *set;
}
}  // namespace

// `surface` must be non-null and already ARGB8888, as the pixel code here reads four-byte values.
// Serials start at 1, so TextField's initial pagedFrom_ of 0 matches no bitmap; unlike an address,
// a serial is not reused.
TextureData::TextureData(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h) {
    static std::uint64_t next = 1;
    serial_ = next++;
    liveData().insert(this);
}

TextureData::~TextureData() {
    releaseGpu();
    SDL_FreeSurface(surface_);
    liveData().erase(this);
}

std::shared_ptr<TextureData> TextureData::fromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // Freed before the result is checked, so a failed conversion leaks nothing; the caller
        // must not touch its pointer again either way.
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<TextureData>(new TextureData(surface));
}

std::shared_ptr<TextureData> TextureData::fromFile(const std::string& path) {
    SDL_RWops* rw = Resources::open(path);
    // The 1 makes SDL_image close the stream, also when loading fails; the null surface then comes
    // out of fromSurface as nullptr.
    return rw ? fromSurface(IMG_Load_RW(rw, 1)) : nullptr;
}

std::shared_ptr<TextureData> TextureData::solid(int width, int height, std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, argb);
    return fromSurface(s);
}

std::uint32_t TextureData::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are stepped by pitch, in bytes, since SDL may pad them beyond width * 4.
    auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

SDL_Texture* TextureData::gpuTexture(SDL_Renderer* renderer) {
    if (gpu_ && gpuOwner_ == renderer) return gpu_;
    releaseGpu();
    if (!surface_) return nullptr;  // let go: the maker bakes it again
    gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu_, SDL_ScaleModeLinear);
        gpuOwner_ = renderer;
        // From here on pixel() gives 0, grow() fails and saturated() can only return twins already
        // made. A failed upload skips this, so the pixels stay for another try.
        if (releaseOnUpload_) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
    }
    return gpu_;
}

void TextureData::releaseGpu() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
}

// SDL destroys a renderer's textures along with it, so a copy not released before that would leave
// gpu_ dangling.
void TextureData::releaseAllGpuTextures() {
    for (TextureData* d : liveData()) {
        d->releaseGpu();
        for (auto& [key, twin] : d->saturatedTwins_) twin->releaseGpu();
    }
}

std::size_t TextureData::totalBytes() {
    std::size_t total = 0;
    for (TextureData* d : liveData())
        if (d->surface_) total += static_cast<std::size_t>(d->width_) * d->height_ * 4;
    return total;
}

std::size_t TextureData::gpuBytes() {
    std::size_t total = 0;
    for (TextureData* d : liveData())
        if (d->gpu_) total += static_cast<std::size_t>(d->width_) * d->height_ * 4;
    return total;
}

std::size_t TextureData::gpuCount() {
    std::size_t n = 0;
    for (TextureData* d : liveData()) n += d->gpu_ ? 1 : 0;
    return n;
}

std::shared_ptr<TextureData> TextureData::saturated(float saturation, const SDL_Rect& region) {
    SDL_Rect r{};
    const SDL_Rect whole{0, 0, width_, height_};
    if (!SDL_IntersectRect(&region, &whole, &r)) return nullptr;
    // Saturation is keyed in thousandths, so 0.5 and 0.5004 share key 500. The clipped rectangle
    // is used, so regions that differ only outside the bitmap share a twin.
    const auto key = std::make_tuple(static_cast<int>(std::lround(saturation * 1000)), r.x, r.y, r.w, r.h);
    auto it = saturatedTwins_.find(key);
    if (it != saturatedTwins_.end()) return it->second;
    // Tested after the lookup, so twins made earlier stay usable once the pixels are let go.
    if (!surface_) return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    // Luminance weights of the common saturation colour matrix.
    const float lr = 0.299f, lg = 0.587f, lb = 0.114f;
    for (int y = 0; y < r.h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                                (r.y + y) * surface_->pitch) + r.x;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < r.w; ++x) {
            const std::uint32_t p = in[x];
            float red = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            float lum = lr * red + lg * g + lb * b;
            auto mix = [&](float c) {
                // Pure red (255, 0, 0) has lum 76.2: saturation 0 gives 76 in each channel, while
                // 2 gives 433.8 and -76.2, clamped to 255 and 0. Unclamped values would spill into
                // neighbouring channels.
                return static_cast<std::uint32_t>(std::clamp(lum + (c - lum) * saturation, 0.0f, 255.0f));
            };
            row[x] = (p & 0xFF000000u) | (mix(red) << 16) | (mix(g) << 8) | mix(b);
        }
    }
    auto twin = std::shared_ptr<TextureData>(new TextureData(copy));
    saturatedTwins_[key] = twin;
    return twin;
}

bool TextureData::grow(int height) {
    if (!surface_) return false;
    if (height <= height_) return true;
    SDL_Surface* bigger = SDL_CreateRGBSurfaceWithFormat(0, width_, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!bigger) return false;
    SDL_FillRect(bigger, nullptr, 0);
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<std::uint8_t*>(bigger->pixels) + y * bigger->pitch,
                    static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    static_cast<std::size_t>(width_) * 4);
    // The old surface goes only after the copy, so a failed allocation leaves the bitmap as it
    // was. Pointers taken from surface() earlier are stale now; TexturePages::place fetches its
    // own after take().
    SDL_FreeSurface(surface_);
    surface_ = bigger;
    height_ = height;
    releaseGpu();  // the twins stay: the pixels they were made of are the same
    return true;
}

bool TextureData::changedSince(std::uint64_t version, const SDL_Rect& part) const {
    if (version >= version_) return false;
    // With version_ at 20 the kept changes are 5 to 20: a question since 4 can be answered from
    // them, one since 3 cannot, because change 4 is gone.
    if (changes_.empty() || version + 1 < changes_.front().first) return true;  // older than what is kept
    for (const auto& [v, r] : changes_)
        if (v > version && SDL_HasIntersection(&r, &part)) return true;
    return false;
}

void TextureData::updated(const SDL_Rect& rect) {
    SDL_Rect r{};
    const SDL_Rect whole{0, 0, width_, height_};
    if (!SDL_IntersectRect(&rect, &whole, &r)) return;
    ++version_;
    if (changes_.size() == KEPT_CHANGES) changes_.erase(changes_.begin());
    changes_.emplace_back(version_, r);
    // Only the twins of what changed go (a twin drawn earlier in the frame
    // of another part must stay: the renderer may still hold it).
    for (auto it = saturatedTwins_.begin(); it != saturatedTwins_.end();) {
        const auto& [key, x, y, w, h] = it->first;
        const SDL_Rect part{x, y, w, h};
        it = SDL_HasIntersection(&part, &r) ? saturatedTwins_.erase(it) : std::next(it);
    }
    if (!gpu_ || !surface_) return;
    // SDL wants the address of the rectangle's first pixel, with the pitch of the full rows: x 10,
    // y 2 and pitch 4096 give byte 8232.
    const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels) + r.y * surface_->pitch + r.x * 4;
    if (SDL_UpdateTexture(gpu_, &r, pixels, surface_->pitch) != 0) releaseGpu();  // made again on next use
}

}  // namespace eng
