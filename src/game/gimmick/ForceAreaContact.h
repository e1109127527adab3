#pragma once
// What the contact callbacks of the force areas (wind, water) share: telling
// the area's sensor from the other body of a contact, and the rule that a
// body is held by at most one area at a time.

#include <memory>
#include <optional>

#include <box2d/box2d.h>

namespace eng {
class BodyController;
}

struct ForceAreaContact {
    b2Body* area = nullptr;   // the sensor, tagged with the area's kind
    b2Body* other = nullptr;  // the body that entered or left
    std::shared_ptr<eng::BodyController> controller;  // the area's

    // The pair when one body carries a tag of `kind` with a "controller" and
    // the other carries a tag; none otherwise.
    static std::optional<ForceAreaContact> of(b2Body* bodyA, b2Body* bodyB, unsigned kind);

    // Attaches `other` unless some area of the stage world holds it already.
    void attach() const;
    // Detaches `other` if this area holds it (never from another area).
    void detach() const;
};
