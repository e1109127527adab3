#pragma once
// A force controller: a set of single bodies that something pushes at every
// world step (wind, water). The controller does not own its bodies; the world
// that steps it tells it when one of them is destroyed (forgetBody), so no
// entry ever outlives its body.

#include <vector>

#include <box2d/box2d.h>

namespace eng {

class BodyController {
public:
    BodyController() = default;
    BodyController(const BodyController&) = delete;
    BodyController& operator=(const BodyController&) = delete;
    virtual ~BodyController();

    // Attaches a body; false when it is null or already attached.
    bool addBody(b2Body* body);
    // Detaches a body; false when it was not attached.
    bool removeBody(const b2Body* body);
    bool hasBody(const b2Body* body) const;
    // Detaches every body.
    void clear() { bodies_.clear(); }
    const std::vector<b2Body*>& bodies() const { return bodies_; }

    // Called by the owner of the world for a body about to be destroyed.
    void forgetBody(const b2Body* body) { removeBody(body); }

    // Acts on the attached bodies for one step of dt seconds in `world`.
    // Runs right before the world's own step, outside it; forces applied here
    // are integrated by that step and cleared after it.
    virtual void step(const b2World& world, float dt) = 0;

protected:
    std::vector<b2Body*> bodies_;
};

}  // namespace eng
