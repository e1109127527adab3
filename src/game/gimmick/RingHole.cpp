/*
 * Lays bars round a circle, leaves one place empty and fixes the bars to a motorised hub that
 * touches nothing. The layout is worked out first as plain numbers, from which the bodies and then
 * the joints are made. No per-frame step is registered here.
 */
#include "gimmick/RingHole.h"

#include <cmath>

#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"

std::vector<RingHole::BarPlace> RingHole::barPlaces(long barCount, double ringRadius) {
    std::vector<BarPlace> places;
    // One bar would give a step of 180 degrees and a chord of zero, hence a bar of no length.
    if (barCount < 2) return places;
    const double step = 360.0 / static_cast<double>(barCount + 1);
    // Two steps subtend this chord. For 7 bars at radius 160 the step is 45 degrees, the chord
    // about 226 and each bar about 136 long; the place at 315 degrees stays empty.
    const double chord = 2 * ringRadius * std::sin(KSManager::getRadianFromRotate(step));
    for (long k = 0; k < barCount; ++k) {
        const double phi = static_cast<double>(k) * step;
        const double rad = KSManager::getRadianFromRotate(phi);
        places.push_back({phi, ringRadius * std::cos(rad), ringRadius * std::sin(rad), chord * 0.6});
    }
    return places;
}

std::unique_ptr<RingHole> RingHole::read(KSWorld& world, const pugi::xml_node& element) {
    using V = StageValue;
    const long count = V::whole(element, "barCount");
    if (count < 2) {
        V::warn(element, "a ring hole needs a barCount of at least 2 (barCount=\"" + V::text(element, "barCount") +
                             "\"); skipped");
        return nullptr;
    }
    auto ring = std::make_unique<RingHole>();
    ring->make(world, V::number(element, "x"), V::number(element, "y"), V::degrees(element, "rotate"), count);
    return ring;
}

void RingHole::make(KSWorld& world, double x, double y, double rotate, long barCount) {
    for (const BarPlace& place : barPlaces(barCount)) {
        // The length is passed as the box's height, so at angle 0 the bar stands upright to the
        // right of the centre, along the circle.
        auto bar = std::make_unique<Box>(x + place.x, y + place.y, BAR_WIDTH, place.length, place.angle);
        bar->setTexture("RingHoleBar");
        bar->build(world, Bit::Category_ALL, Bit::MASK_RINGHOLE);
        sprite->addChild(bar->sprite);
        if (bar->getBody()) bar->setUserData(std::make_shared<UserData>(ID::RINGHOLE));
        box.push_back(std::move(bar));
    }

    hub.setSize(radius);
    hub.setBits(Bit::Category_NONE, Bit::Category_NONE);
    hub.setDefPosition(x, y);
    hub.setDefRotate(rotate);
    // Without a hub the bars already made stay in place, with no joints and no motor.
    if (!hub.build(world)) return;
    KSJoint joints;
    motor = KSJoint::setMotor(joints.setRotateJoint(world, "motor", hub.body), MOTOR_SPEED, MOTOR_TORQUE);
    for (std::size_t k = 0; k < box.size(); ++k)
        if (b2Body* bar = box[k]->getBody())
            joints.setRotateJointLimitAngle(world, "bar" + std::to_string(k), 0, 0, bar, hub.body);
}

void RingHole::destroy(KSWorld& world) {
    for (auto& bar : box) bar->destroy(world);
    hub.destroy(world);
}
