#include "engine/display/Image.h"

namespace eng {

Image::Image(TexturePtr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF), texture_(std::move(texture)) {}

void Image::setTexture(TexturePtr texture) { texture_ = std::move(texture); }

void Image::readjustSize() {
    if (texture_) setLocalSize(texture_->width(), texture_->height());
}

DisplayObject* Image::hitTest(const Point& local) {
    if (!visible || !touchable) return nullptr;
    return (local.x >= 0 && local.y >= 0 && local.x < w_ && local.y < h_) ? this : nullptr;
}

void Image::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    if (!texture_ || !texture_->data()) return;
    const Texture& t = *texture_;
    TextureData* data = t.data().get();
    if (auto* cm = dynamic_cast<const ColorMatrixFilter*>(filter.get()); cm && cm->saturation != 1) {
        if (auto twin = data->saturated(cm->saturation)) data = twin.get();
    }
    const float sx = t.width() > 0 ? w_ / t.width() : 1;
    const float sy = t.height() > 0 ? h_ / t.height() : 1;
    const Rectangle& r = t.region();
    float fx = 0, fy = 0;
    if (t.frame()) {
        fx = t.frame()->x;
        fy = t.frame()->y;
    }
    Point p[4];
    corners(toDevice, -fx * sx, -fy * sy, r.width * sx, r.height * sy, p);
    SDL_Color cols[4];
    cornerColors(parentAlpha * alpha, cols);
    const float dw = static_cast<float>(data->width()), dh = static_cast<float>(data->height());
    ctx.renderer.drawQuad(data, p, r.x / dw, r.y / dh, r.right() / dw, r.bottom() / dh, cols, blendMode);
}

}  // namespace eng
