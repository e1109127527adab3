/*
 * Draws a texture stretched to the object's local size, with its filter applied. render first
 * settles which pixels to show, the texture's region or a saturated twin of it, then derives the
 * scale and frame offset that the glow and the picture share, so that the two line up. The glow is
 * drawn first and so lies beneath.
 */
#include "engine/display/Image.h"

#include <cmath>

#include "engine/display/BakedPicture.h"
#include "engine/display/GlowBaker.h"

namespace eng {

// The base is built before `texture_` takes over the pointer, so the size can still be read from
// `texture`.
Image::Image(TexturePtr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF), texture_(std::move(texture)) {}

// The local size stays, so a texture of another size is stretched until readjustSize is called.
void Image::setTexture(TexturePtr texture) { texture_ = std::move(texture); }

void Image::readjustSize() {
    if (texture_) setLocalSize(texture_->width(), texture_->height());
}

DisplayObject* Image::hitTest(const Point& local) {
    if (!visible || !touchable) return nullptr;
    // The right and bottom edges are excluded, so images side by side are not both hit on their
    // shared edge.
    return (local.x >= 0 && local.y >= 0 && local.x < w_ && local.y < h_) ? this : nullptr;
}

void Image::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    if (!texture_ || !texture_->data()) return;
    const Texture& t = *texture_;
    TextureData* data = t.data().get();
    const Rectangle& r = t.region();
    Rectangle drawn = r;  // the rectangle drawn, in pixels of `data`
    if (auto* cm = dynamic_cast<const ColorMatrixFilter*>(filter.get()); cm && cm->saturation != 1) {
        const SDL_Rect part{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
        if (auto twin = data->saturated(cm->saturation, part)) {
            data = twin.get();
            drawn = Rectangle(0, 0, static_cast<float>(twin->width()), static_cast<float>(twin->height()));
        }
    }
    const float sx = t.width() > 0 ? w_ / t.width() : 1;
    const float sy = t.height() > 0 ? h_ / t.height() : 1;
    float fx = 0, fy = 0;
    if (t.frame()) {
        fx = t.frame()->x;
        fy = t.frame()->y;
    }
    if (auto* glow = dynamic_cast<const GlowFilter*>(filter.get()); glow && sx > 0 && sy > 0) {
        // The glow twin is made at the texture's resolution: blur radii in texels.
        const SDL_Rect texels{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                              static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
        // Dividing by the scale undoes the later stretching: a blur of 4 at sx = 0.5 is made 8
        // texels wide and drawn 4 units wide.
        const GlowBaker::Twin twin = GlowBaker::twin(t.data(), texels, *glow, glow->blurX / sx, glow->blurY / sy);
        if (twin.data) {
            const Rectangle area((-fx - twin.padX) * sx, (-fy - twin.padY) * sy, (r.width + 2 * twin.padX) * sx,
                                 (r.height + 2 * twin.padY) * sy);
            BakedPicture::draw(ctx.renderer, twin.data.get(), toDevice, area, parentAlpha * alpha, BlendMode::Normal);
        }
    }
    Point p[4];
    corners(toDevice, -fx * sx, -fy * sy, r.width * sx, r.height * sy, p);
    SDL_Color cols[4];
    cornerColors(parentAlpha * alpha, cols);
    const float dw = static_cast<float>(data->width()), dh = static_cast<float>(data->height());
    ctx.renderer.drawQuad(data, p, drawn.x / dw, drawn.y / dh, drawn.right() / dw, drawn.bottom() / dh, cols,
                          blendMode);
}

}  // namespace eng
