#pragma once
// The joint maker of the gimmicks: a KSJoint that also owns a vector shape
// (line thickness 1, its colour, alpha 0.5) on which drawJoint draws its
// distance, prismatic and pulley joints as lines, in pixels. The shape is
// added to the parent container when one is given.

#include <cstdint>
#include <memory>

#include "physics/KSJoint.h"

namespace eng {
class Shape;
class Sprite;
}  // namespace eng

class JointSprite : public KSJoint {
public:
    static constexpr float LINE_THICKNESS = 1;
    static constexpr float LINE_ALPHA = 0.5f;

    explicit JointSprite(std::uint32_t color = 0x000000, eng::Sprite* parent = nullptr);
    ~JointSprite() override;

    std::shared_ptr<eng::Shape> shape;

    void setColor(std::uint32_t rgb) { color_ = rgb; }
    std::uint32_t color() const { return color_; }
    // Moves the shape into `parent` (null: out of any container).
    void setParent(eng::Sprite* parent);
    // Redraws the joints of the table that still exist.
    void drawJoint();

private:
    std::uint32_t color_;
};
