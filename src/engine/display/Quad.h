#pragma once
// A rectangle of colour, width x height from its origin, with one colour per
// corner (0xRRGGBB) that alpha multiplies.

#include <array>

#include "engine/display/DisplayObject.h"

namespace eng {

class Quad : public DisplayObject {
public:
    Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return colors_[0]; }
    void setColor(std::uint32_t rgb) { colors_.fill(rgb); }
    // Corner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    void setVertexColor(int corner, std::uint32_t rgb) { colors_.at(corner) = rgb; }
    std::uint32_t vertexColor(int corner) const { return colors_.at(corner); }
    // Size of the rectangle in its own space (before scaling).
    float localWidth() const { return w_; }
    float localHeight() const { return h_; }
    void setLocalSize(float w, float h) { w_ = w; h_ = h; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) override;

protected:
    // Fills the four device corners of the local rectangle (x, y, w, h).
    static void corners(const Matrix& m, float x, float y, float w, float h, Point out[4]);
    void cornerColors(float alpha, SDL_Color out[4]) const;

    float w_, h_;
    std::array<std::uint32_t, 4> colors_;
};

}  // namespace eng
