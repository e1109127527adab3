/*
 * Turns a local rectangle into four device corners with a colour each and hands them to the
 * renderer. The two helpers take their input as parameters, so subclasses can place a different
 * rectangle with the same corner order.
 */
#include "engine/display/Quad.h"

#include <algorithm>

namespace eng {

Quad::Quad(float width, float height, std::uint32_t color) : w_(width), h_(height) { colors_.fill(color); }

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, w_, h_});
}

void Quad::corners(const Matrix& m, float x, float y, float w, float h, Point out[4]) {
    out[0] = m.transform(x, y);
    out[1] = m.transform(x + w, y);
    out[2] = m.transform(x, y + h);
    out[3] = m.transform(x + w, y + h);
}

void Quad::cornerColors(float a, SDL_Color out[4]) const {
    // Clamped, then rounded to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    const auto alpha8 = static_cast<Uint8>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    for (int i = 0; i < 4; ++i) {
        std::uint32_t c = colors_[i];
        // The casts keep the low 8 bits: 0x336699 splits into 0x33, 0x66 and 0x99.
        out[i] = SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), alpha8};
    }
}

void Quad::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    Point p[4];
    corners(toDevice, 0, 0, w_, h_, p);
    SDL_Color cols[4];
    cornerColors(parentAlpha * alpha, cols);
    ctx.renderer.drawQuad(nullptr, p, 0, 0, 1, 1, cols, blendMode);
}

}  // namespace eng
