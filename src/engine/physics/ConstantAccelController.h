#pragma once
// Constant acceleration: every attached awake body gains A x dt of velocity
// per step, whatever its mass (a wind).

#include "engine/physics/BodyController.h"

namespace eng {

class ConstantAccelController : public BodyController {
public:
    ConstantAccelController() = default;
    explicit ConstantAccelController(const b2Vec2& acceleration) : A(acceleration) {}

    b2Vec2 A{0.0f, 0.0f};  // m/s^2

    void step(const b2World& world, float dt) override;
};

}  // namespace eng
