/*
 * Adds acceleration times dt straight to the velocity, so mass plays no part and sleeping bodies
 * stay asleep.
 */
#include "engine/physics/ConstantAccelController.h"

namespace eng {

void ConstantAccelController::step(const b2World&, float dt) {
    const b2Vec2 dv = dt * A;
    for (b2Body* body : bodies_) {
        if (!body->IsAwake()) continue;
        body->SetLinearVelocity(body->GetLinearVelocity() + dv);
    }
}

}  // namespace eng
