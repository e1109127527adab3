#include "engine/display/BakedPicture.h"

#include <algorithm>
#include <cmath>

namespace eng {

float BakedPicture::scaleFor(const Matrix& m) {
    // The lengths of the transformed unit axes, so rotation alone does not change the scale. A
    // result of 1.1 steps up to 1.25, while 1.0001 stays at 1.
    const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // A hair below a step stays on it: float noise must not bump the scale.
    const float stepped = std::ceil(s / SCALE_STEP - 1e-3f) * SCALE_STEP;
    return std::clamp(stepped, MIN_SCALE, MAX_SCALE);
}

namespace {
TexturePagesPtr& sharedPages() {
    static TexturePagesPtr pages;
    return pages;
}
}  // namespace

void BakedPicture::setPages(TexturePagesPtr pages) { sharedPages() = std::move(pages); }

TexturePages* BakedPicture::pages() { return sharedPages().get(); }

std::optional<TexturePages::Place> BakedPicture::toPages(const TextureData& data) {
    TexturePages* pages = sharedPages().get();
    if (!pages || !data.surface() || data.width() > PAGED_SIDE || data.height() > PAGED_SIDE) return std::nullopt;
    // Only into the room the pages have: their pixels are held twice (kept
    // for the next place, and on the GPU), which bakes of their own are not.
    return pages->place(data.surface(), false);
}

void BakedPicture::draw(Renderer& renderer, TextureData* data, const Matrix& m, const Rectangle& r, float alpha,
                        BlendMode blend) {
    drawPart(renderer, data, m, r, r, alpha, blend);
}

void BakedPicture::drawPart(Renderer& renderer, TextureData* data, const Matrix& m, const Rectangle& r,
                            const Rectangle& p, float alpha, BlendMode blend) {
    if (!data) return;
    drawPart(renderer, data, SDL_Rect{0, 0, data->width(), data->height()}, m, r, p, alpha, blend, true);
}

void BakedPicture::drawPart(Renderer& renderer, TextureData* data, const SDL_Rect& texels, const Matrix& m,
                            const Rectangle& r, const Rectangle& p, float alpha, BlendMode blend, bool tile) {
    if (!data || r.width <= 0 || r.height <= 0 || data->width() <= 0 || data->height() <= 0) return;
    const Point corners[4] = {m.transform(p.x, p.y), m.transform(p.right(), p.y), m.transform(p.x, p.bottom()),
                              m.transform(p.right(), p.bottom())};
    // The part's share of the picture, then where that lies in the bitmap.
    const float dw = static_cast<float>(data->width()), dh = static_cast<float>(data->height());
    const float ux = static_cast<float>(texels.x) / dw, uw = static_cast<float>(texels.w) / dw;
    const float vy = static_cast<float>(texels.y) / dh, vh = static_cast<float>(texels.h) / dh;
    auto u = [&](float x) { return ux + (x - r.x) / r.width * uw; };
    auto v = [&](float y) { return vy + (y - r.y) / r.height * vh; };
    const float u0 = u(p.x), v0 = v(p.y), u1 = u(p.right()), v1 = v(p.bottom());
    const auto a8 = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    const SDL_Color white{255, 255, 255, a8};
    const SDL_Color colors[4] = {white, white, white, white};
    renderer.drawQuad(data, corners, u0, v0, u1, v1, colors, blend, tile);
}

}  // namespace eng
