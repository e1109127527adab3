/*
 * Builds a hanging chain link by link, joining each new body to the one before it. The link above
 * is found by its index in links, so make relies on an empty chain at the start; a refused body or
 * joint rolls everything back through destroy.
 */
#include "gimmick/LinkChain.h"

#include <cmath>

#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"

unsigned LinkChain::linkCount(double length) {
    // A length of 50 gives 2 links and 19 gives 0; NaN fails the test and gives 0 too.
    if (!(length >= ElementLength && length <= StageValue::MAX_SIZE)) return 0;
    return static_cast<unsigned>(std::trunc(length / ElementLength));
}

bool LinkChain::make(KSWorld& world, double x, double y, unsigned count, double halfHeight,
                     const std::function<std::uint16_t(unsigned)>& maskOf,
                     const std::function<std::shared_ptr<UserData>(unsigned)>& tagOf) {
    for (unsigned i = 0; i < count; ++i) {
        auto link = std::make_unique<KSBox>();
        link->setSize(WIDTH, halfHeight);
        link->setFix();
        link->setBits(1, maskOf(i));
        link->setBodyType(b2_dynamicBody);
        link->setBullet(true);
        // With y = 100 the first three links are centred at 119, 139 and 159, and their pins lie
        // at 110, 129 and 149.
        const double cy = y + ElementLength * (i + 1) - 1;
        link->setDefPosition(x, cy);
        b2Body* b = link->build(world, tagOf(i));
        // Stored before the null test, so that destroy also forgets a refused link; it has no body
        // and is skipped there.
        links.push_back(std::move(link));
        if (!b) {
            destroy(world);
            return false;
        }

        // At the seam with the link above, or at the pin under the hanging point.
        const b2Vec2 anchor = KSManager::getScaleVec(x, i == 0 ? y + ElementLength / 2 : cy - ElementLength / 2);
        b2RevoluteJointDef def =
            KSJoint::makeRevoluteJointDef(world, b, i == 0 ? world.getGroundBody() : body(i - 1), anchor);
        if (i > 0) {
            def.enableLimit = true;
            def.lowerAngle = static_cast<float>(-LIMIT);
            def.upperAngle = static_cast<float>(LIMIT);
        }
        KSJointRef j = world.createJoint(def);
        joints.push_back(j);
        if (!j) {
            destroy(world);
            return false;
        }
    }
    return true;
}

void LinkChain::destroy(KSWorld& world) {
    for (std::size_t i = 0; i < links.size(); ++i)
        if (b2Body* b = body(i)) world.destroyBody(b);
    links.clear();
    joints.clear();
}
