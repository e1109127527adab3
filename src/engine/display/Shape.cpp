#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>

#include "engine/display/BakedPicture.h"

namespace eng {

Rectangle Shape::getBounds(const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    const Rectangle r = graphics_.bounds();
    const Point p[4] = {m.transform(r.x, r.y), m.transform(r.right(), r.y), m.transform(r.x, r.bottom()),
                        m.transform(r.right(), r.bottom())};
    float l = p[0].x, rt = l, t = p[0].y, b = t;
    for (const Point& q : p) {
        l = std::min(l, q.x); rt = std::max(rt, q.x); t = std::min(t, q.y); b = std::max(b, q.y);
    }
    return {l, t, rt - l, b - t};
}

void Shape::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    if (graphics_.isEmpty()) {
        tiles_.clear();
        bakedVersion_ = graphics_.version();
        return;
    }
    float scale = BakedPicture::scaleFor(toDevice);
    // Keep the whole bake within its pixel budget.
    const Rectangle r = graphics_.bounds();
    const float area = std::max(1.0f, (r.width + 4) * (r.height + 4));
    const float budget = std::sqrt(MAX_PIXELS / area);
    if (scale > budget)
        scale = std::max(BakedPicture::MIN_SCALE, std::floor(budget / BakedPicture::SCALE_STEP) * BakedPicture::SCALE_STEP);

    const bool stale = graphics_.version() != bakedVersion_;
    if (stale || scale > bakedScale_ || scale < bakedScale_ / 2) {
        tiles_ = graphics_.bake(scale, MAX_TILE);
        bakedVersion_ = graphics_.version();
        bakedScale_ = scale;
    }
    for (const Graphics::Tile& t : tiles_)
        BakedPicture::draw(ctx.renderer, t.data.get(), toDevice, t.area, parentAlpha * alpha, blendMode);
}

}  // namespace eng
