/*
 * Keeps attached bodies in a vector searched from the front, in the order they were added; addBody
 * refuses null and repeats, so removeBody can stop at the first match.
 */
#include "engine/physics/BodyController.h"

#include <algorithm>

namespace eng {

BodyController::~BodyController() = default;

bool BodyController::addBody(b2Body* body) {
    if (!body || hasBody(body)) return false;
    bodies_.push_back(body);
    return true;
}

bool BodyController::removeBody(const b2Body* body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it == bodies_.end()) return false;
    bodies_.erase(it);
    return true;
}

bool BodyController::hasBody(const b2Body* body) const {
    return std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end();
}

}  // namespace eng
