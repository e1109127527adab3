#include "engine/display/BakedPicture.h"

#include <algorithm>
#include <cmath>

namespace eng {

float BakedPicture::scaleFor(const Matrix& m) {
    const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // A hair below a step stays on it: float noise must not bump the scale.
    const float stepped = std::ceil(s / SCALE_STEP - 1e-3f) * SCALE_STEP;
    return std::clamp(stepped, MIN_SCALE, MAX_SCALE);
}

void BakedPicture::draw(Renderer& renderer, TextureData* data, const Matrix& m, const Rectangle& r, float alpha,
                        BlendMode blend) {
    drawPart(renderer, data, m, r, r, alpha, blend);
}

void BakedPicture::drawPart(Renderer& renderer, TextureData* data, const Matrix& m, const Rectangle& r,
                            const Rectangle& p, float alpha, BlendMode blend) {
    if (!data || r.width <= 0 || r.height <= 0) return;
    const Point corners[4] = {m.transform(p.x, p.y), m.transform(p.right(), p.y), m.transform(p.x, p.bottom()),
                              m.transform(p.right(), p.bottom())};
    const float u0 = (p.x - r.x) / r.width, v0 = (p.y - r.y) / r.height;
    const float u1 = (p.right() - r.x) / r.width, v1 = (p.bottom() - r.y) / r.height;
    const auto a8 = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    const SDL_Color white{255, 255, 255, a8};
    const SDL_Color colors[4] = {white, white, white, white};
    renderer.drawQuad(data, corners, u0, v0, u1, v1, colors, blend, true);
}

}  // namespace eng
