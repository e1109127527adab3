/*
 * Builds a wheel out of separate bodies: a ball hub held by a rotate joint, and bars welded to it
 * so that they turn as one. The numbers are checked in read and handed to makeGear, which creates
 * the hub first because the axle and each weld need its body.
 */
#include "gimmick/Gear.h"

#include "app/Asset.h"
#include "catalog/EmbedG.h"
#include "engine/core/Random.h"
#include "gimmick/Bit.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSWorld.h"

// Three bars lie at 0, 120 and 240 degrees; a count of 0 or less gives 0 instead of a division by
// zero.
double Gear::barAngle(long k, long barCount) {
    return barCount > 0 ? static_cast<double>(k) * 360.0 / static_cast<double>(barCount) : 0;
}

std::unique_ptr<Gear> Gear::read(KSWorld& world, const pugi::xml_node& element) {
    using V = StageValue;
    const double radius = V::number(element, "radius");
    const double barWidth = V::number(element, "barWidth"), barLength = V::number(element, "barLength");
    const long count = V::whole(element, "barCount");
    // Negating the valid case also refuses NaN, which fails a comparison with 0.
    if (!(radius > 0 && barWidth > 0 && barLength > 0 && count > 0)) {
        V::warn(element, "a gear needs a positive radius, barWidth, barLength and barCount (barCount=\"" +
                             V::text(element, "barCount") + "\"); skipped");
        return nullptr;
    }
    auto gear = std::make_unique<Gear>();
    gear->makeGear(world, V::number(element, "x"), V::number(element, "y"), radius, count, barWidth, barLength);
    return gear;
}

void Gear::makeGear(KSWorld& world, double x, double y, double radius, long barCount, double barWidth,
                    double barLength, double /*rotate*/, bool second) {
    hub = std::make_unique<Ball>(world, x, y, radius);
    // The cast cuts off the fraction, so a random value from 0 up to but not including 1 gives n
    // from 1 to BallLength.
    const unsigned n = 1 + static_cast<unsigned>(eng::Random::next() * EmbedG::BallLength);
    hub->setTexture(Asset::getTexture("ball" + std::to_string(n)));
    hub->build();
    b2Body* hubBody = hub->getBody();
    KSJoint joints;
    if (hubBody) axle = joints.setRotateJoint(world, "axle", hubBody);

    const std::uint16_t category = second ? Bit::CATEGORY_GEAR2 : Bit::CATEGORY_GEAR;
    const std::uint16_t mask = second ? Bit::CATEGORY_GEAR2 : Bit::MASK_GEAR;
    for (long k = 0; k < barCount; ++k) {
        auto piece = std::make_unique<Box>(x, y, barWidth, barLength, barAngle(k, barCount));
        piece->setRandomTex();
        b2Body* body = piece->build(world, category, mask);
        // Without a hub body the bar is still built and drawn, but nothing holds it to the wheel.
        if (body && hubBody) joints.setWeldJoint(world, hubBody, body);
        sprite->addChild(piece->sprite);
        bar.push_back(std::move(piece));
    }
    // Added after the bars, so the hub is the last child of the sprite.
    if (hub->picture()) sprite->addChild(hub->picture());
}

void Gear::destroy(KSWorld& world) {
    for (auto& piece : bar) piece->destroy(world);
    if (hub) hub->destroy(world);
}
