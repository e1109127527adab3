/*
 * Bakes a glow picture from the alpha of a texture region: the alpha is copied into a padded mask,
 * blurred by repeated box passes, then written out as one flat colour with varying opacity.
 * Results are cached by source, region and glow settings, and entries of dead sources are swept
 * when a new twin is stored or the entries are counted. The cache does not notice changed source
 * pixels, so whoever changes them has to call forget for the changed rectangle.
 */
#include "engine/display/GlowBaker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace eng {

namespace {

int halfWidth(float radius) { return radius > 0 ? static_cast<int>(std::ceil(radius / 2 - 0.01f)) : 0; }

// One box pass of half-width k along lines of `count` samples `stride` apart;
// samples outside the line count as 0.
void boxPass(const std::uint8_t* in, std::uint8_t* out, int count, int stride, int k) {
    const int window = 2 * k + 1;
    // A running sum, primed with the first k samples; each step adds the sample entering the
    // window and drops the one leaving it. With k = 1, a lone 255 among zeros becomes 85, 85, 85.
    // Since leaving samples are read again after their output is written, in and out must be
    // different buffers.
    int sum = 0;
    for (int i = 0; i < k && i < count; ++i) sum += in[i * stride];
    for (int i = 0; i < count; ++i) {
        if (i + k < count) sum += in[(i + k) * stride];
        out[i * stride] = static_cast<std::uint8_t>((sum + window / 2) / window);
        if (i - k >= 0) sum -= in[(i - k) * stride];
    }
}

struct CacheKey {
    const TextureData* source;
    int x, y, w, h;
    std::uint32_t color;
    float alpha, strength, rx, ry;
    bool operator<(const CacheKey& o) const {
        return std::tie(source, x, y, w, h, color, alpha, strength, rx, ry) <
               std::tie(o.source, o.x, o.y, o.w, o.h, o.color, o.alpha, o.strength, o.rx, o.ry);
    }
};

struct CacheEntry {
    std::weak_ptr<TextureData> source;  // a dead source (or a new one at its address) misses
    GlowBaker::Twin twin;
};

std::map<CacheKey, CacheEntry>& cache() {
    static std::map<CacheKey, CacheEntry> c;
    return c;
}

void dropDeadEntries() {
    auto& c = cache();
    for (auto it = c.begin(); it != c.end();) it = it->second.source.expired() ? c.erase(it) : std::next(it);
}

}  // namespace

// Two passes each reach one half-width further, so radius 5 spreads 6 pixels.
int GlowBaker::spread(float radius) { return 2 * halfWidth(radius); }

void GlowBaker::blur(std::vector<std::uint8_t>& mask, int w, int h, float rx, float ry) {
    if (w <= 0 || h <= 0) return;
    std::vector<std::uint8_t> tmp(mask.size());
    if (const int k = halfWidth(rx); k > 0) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int y = 0; y < h; ++y) boxPass(mask.data() + y * w, tmp.data() + y * w, w, 1, k);
            // The newest result is back in mask after each pass, so a skipped axis needs no copy.
            mask.swap(tmp);
        }
    }
    if (const int k = halfWidth(ry); k > 0) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int x = 0; x < w; ++x) boxPass(mask.data() + x, tmp.data() + x, h, w, k);
            mask.swap(tmp);
        }
    }
}

std::uint8_t GlowBaker::glowAlpha(std::uint8_t blurred, const GlowFilter& glow) {
    // Strength is capped at full opacity before alpha applies: blurred 200 at strength 2 and alpha
    // 0.5 gives 128, not 200.
    const float a = std::min(1.0f, blurred / 255.0f * std::max(0.0f, glow.strength)) * std::clamp(glow.alpha, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(a * 255.0f + 0.5f);
}

GlowBaker::Twin GlowBaker::twin(const TextureDataPtr& source, const SDL_Rect& region, const GlowFilter& glow,
                                float rx, float ry) {
    if (!source || region.w <= 0 || region.h <= 0) return {};
    // The blur comes from rx and ry, not from the filter's blurX and blurY, so those are what the
    // key holds. The top byte of the colour is masked off because it does not affect the result.
    const CacheKey key{source.get(), region.x, region.y, region.w, region.h, glow.color & 0xFFFFFFu,
                       glow.alpha, glow.strength, rx, ry};
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) {
        if (it->second.source.lock() == source) return it->second.twin;
        c.erase(it);
    }

    // The extra pixel leaves a fully transparent rim: rx 4 spreads 4 and pads 5, so a region 10
    // wide gives a twin 20 wide.
    const int padX = spread(rx) + 1, padY = spread(ry) + 1;
    const int w = region.w + 2 * padX, h = region.h + 2 * padY;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < region.h; ++y)
        for (int x = 0; x < region.w; ++x)
            mask[(y + padY) * w + x + padX] = static_cast<std::uint8_t>(source->pixel(region.x + x, region.y + y) >> 24);
    blur(mask, w, h, rx, ry);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed bake is not cached, so the next call tries again.
    if (!s) return {};
    const std::uint32_t rgb = glow.color & 0xFFFFFFu;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = (static_cast<std::uint32_t>(glowAlpha(mask[y * w + x], glow)) << 24) | rgb;
    }
    Twin result{TextureData::fromSurface(s), padX, padY};
    dropDeadEntries();
    c[key] = CacheEntry{source, result};
    return result;
}

std::size_t GlowBaker::cacheSize() {
    dropDeadEntries();
    return cache().size();
}

void GlowBaker::forget(const TextureData* source, const SDL_Rect& rect) {
    auto& c = cache();
    for (auto it = c.begin(); it != c.end();) {
        const CacheKey& k = it->first;
        const SDL_Rect part{k.x, k.y, k.w, k.h};
        // Rectangles that merely touch do not intersect, so such twins stay. The source pointer is
        // only compared, not dereferenced.
        it = k.source == source && SDL_HasIntersection(&part, &rect) ? c.erase(it) : std::next(it);
    }
}

void GlowBaker::clearCache() { cache().clear(); }

}  // namespace eng
