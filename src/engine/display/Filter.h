#pragma once
// Filters a display object can carry: an outer glow (baked around the picture)
// and a saturation colour matrix (drawn from a desaturated twin texture).

#include <cstdint>
#include <memory>

namespace eng {

class Filter {
public:
    virtual ~Filter() = default;
};

// Outer glow: colour 0xRRGGBB, alpha 0..1, blur in pixels, strength multiplier.
class GlowFilter : public Filter {
public:
    GlowFilter(std::uint32_t c, float a, float bx, float by, float s)
        : color(c), alpha(a), blurX(bx), blurY(by), strength(s) {}
    std::uint32_t color;
    float alpha, blurX, blurY, strength;
};

// Saturation: 1 keeps the colours, 0 is grey, -1 inverts the saturation.
class ColorMatrixFilter : public Filter {
public:
    explicit ColorMatrixFilter(float s = 1) : saturation(s) {}
    float saturation;
};

using FilterPtr = std::shared_ptr<Filter>;

}  // namespace eng
