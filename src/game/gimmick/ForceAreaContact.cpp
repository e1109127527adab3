/*
 * Sorts the two bodies of a contact into area and visitor, then lets the caller attach or detach
 * the visitor. A contact lacking a tag, the wanted kind or a live controller yields nothing, so
 * the controller is set in the result of of.
 */
#include "gimmick/ForceAreaContact.h"

#include "engine/physics/BodyController.h"
#include "gimmick/GManager.h"
#include "gimmick/UserData.h"
#include "physics/KSWorld.h"

std::optional<ForceAreaContact> ForceAreaContact::of(b2Body* bodyA, b2Body* bodyB, unsigned kind) {
    UserData* a = UserData::of(bodyA);
    UserData* b = UserData::of(bodyB);
    if (!a || !b) return std::nullopt;
    ForceAreaContact c;
    UserData* areaTag = nullptr;
    // Body A is tested first, so if both bodies have the kind, A is the area.
    if (a->id == kind) {
        c.area = bodyA;
        c.other = bodyB;
        areaTag = a;
    } else if (b->id == kind) {
        c.area = bodyB;
        c.other = bodyA;
        areaTag = b;
    } else {
        return std::nullopt;
    }
    auto* controller = areaTag->get<std::shared_ptr<eng::BodyController>>("controller");
    if (!controller || !*controller) return std::nullopt;
    c.controller = *controller;
    return c;
}

void ForceAreaContact::attach() const {
    // Without a stage world only this area's own controller can be asked.
    const KSWorld* world = GManager::getWorld();
    const bool held = world ? world->isControlled(other) : controller->hasBody(other);
    if (!held) controller->addBody(other);
}

void ForceAreaContact::detach() const {
    if (controller->hasBody(other)) controller->removeBody(other);
}
