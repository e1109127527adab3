/*
 * Picks the resolution for CPU-made bitmaps and draws them as transformed, white-tinted quads.
 */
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

void BakedPicture::draw(Renderer& renderer, TextureData* data, const Matrix& m, const Rectangle& r, float alpha,
                        BlendMode blend) {
    if (!data) return;
    const Point corners[4] = {m.transform(r.x, r.y), m.transform(r.right(), r.y), m.transform(r.x, r.bottom()),
                              m.transform(r.right(), r.bottom())};
    // Adding 0.5 rounds to nearest: alpha 0.5 becomes 128.
    const auto a8 = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    renderer.drawQuad(data, corners, 0, 0, 1, 1, SDL_Color{255, 255, 255, a8}, blend);
}

}  // namespace eng
