/*
 * Supplies the box shape for the body builder in the base class. Sizes stay in pixels until
 * makeShape converts them, so a change to width or height counts up to that point.
 */
#include "physics/KSBox.h"

#include <cmath>

#include "physics/KSManager.h"

void KSBox::setSize(double halfWidth, double halfHeight) {
    width = halfWidth;
    height = halfHeight;
}

b2Body* KSBox::makeBox(KSWorld& world, bool isStatic, double x, double y, double halfWidth, double halfHeight,
                       std::uint16_t category, std::uint16_t mask) {
    KSBox box;
    box.setBits(category, mask);
    box.setBodyType(isStatic ? b2_staticBody : b2_dynamicBody);
    box.setDefPosition(x, y);
    box.setSize(halfWidth, halfHeight);
    return box.build(world);
}

const b2Shape* KSBox::makeShape() {
    const double hx = width / KSManager::SCALE, hy = height / KSManager::SCALE;
    // Box2D aborts on a box without area (when it weighs it, or later when
    // the body becomes dynamic).
    if (!(hx > 0 && hy > 0) || !std::isfinite(hx * hy) || 4 * hx * hy <= 10 * b2_epsilon) {
        KSManager::refuse("KSBox: a box needs two positive half extents");
        return nullptr;
    }
    shape.SetAsBox(static_cast<float>(hx), static_cast<float>(hy));
    return &shape;
}
