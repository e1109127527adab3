/*
 * Shows a recorded drawing through cached bitmaps: render picks a scale, bakes again only when the
 * cache no longer fits, then draws the tiles.
 */
#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>

#include "engine/display/BakedPicture.h"

namespace eng {

Rectangle Shape::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds(graphics_.bounds());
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
    // Pixel count grows with the square of the scale: an area of 3,000,000 allows sqrt(12,000,000
    // / 3,000,000) = 2. Rounding down to a step stays within that, unless MIN_SCALE is larger.
    const float budget = std::sqrt(MAX_PIXELS / area);
    if (scale > budget)
        scale = std::max(BakedPicture::MIN_SCALE, std::floor(budget / BakedPicture::SCALE_STEP) * BakedPicture::SCALE_STEP);

    const bool stale = graphics_.version() != bakedVersion_;
    // A bake made at scale 2 serves scales from 1 to 2.
    if (stale || scale > bakedScale_ || scale < bakedScale_ / 2) {
        tiles_ = graphics_.bake(scale, MAX_TILE);
        bakedVersion_ = graphics_.version();
        bakedScale_ = scale;
    }
    for (const Graphics::Tile& t : tiles_)
        BakedPicture::draw(ctx.renderer, t.data.get(), toDevice, t.area, parentAlpha * alpha, blendMode);
}

}  // namespace eng
