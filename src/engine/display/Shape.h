#pragma once
// A display object of vector drawing: its Graphics records the commands, and
// the shape bakes them with cairo into bitmaps at the scale it shows at on the
// device, once after every change (large drawings in tiles of at most
// MAX_TILE pixels a side). A bake is kept while the scale shrinks, down to
// half of it, and redone when the scale grows, so a zoom does not re-bake at
// every step. Bounds and touches are those of the drawing.

#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"

namespace eng {

class Shape : public DisplayObject {
public:
    static constexpr int MAX_TILE = 2048;           // device pixels
    static constexpr float MAX_PIXELS = 12.0e6f;    // device pixels of one bake, all tiles

    Shape() = default;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // The bitmaps of the last bake (for tests and measurement).
    const std::vector<Graphics::Tile>& tiles() const { return tiles_; }
    float bakedScale() const { return bakedScale_; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) override;

private:
    Graphics graphics_;
    std::vector<Graphics::Tile> tiles_;
    std::uint64_t bakedVersion_ = ~std::uint64_t(0);
    float bakedScale_ = 0;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace eng
