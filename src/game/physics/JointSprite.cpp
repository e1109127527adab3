#include "physics/JointSprite.h"

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "physics/KSManager.h"

namespace {

void line(eng::Graphics& g, const b2Vec2& a, const b2Vec2& b) {
    const auto s = static_cast<float>(KSManager::SCALE);
    g.moveTo(a.x * s, a.y * s);
    g.lineTo(b.x * s, b.y * s);
}

}  // namespace

// The shape must exist before setParent runs, because that call reads its current parent.
JointSprite::JointSprite(std::uint32_t color, eng::Sprite* parent)
    : shape(std::make_shared<eng::Shape>()), color_(color) {
    shape->touchable = false;
    setParent(parent);
}

JointSprite::~JointSprite() = default;

// The shape leaves its old container before it enters the new one; the member pointer keeps it
// alive in between. Giving the same parent again changes nothing.
void JointSprite::setParent(eng::Sprite* parent) {
    if (shape->parent() == parent) return;
    if (shape->parent()) shape->parent()->removeChild(shape.get());
    if (parent) parent->addChild(shape);
}

// The lines are a snapshot of the anchors at the time of the call, so it has to be repeated for
// them to follow moving bodies.
void JointSprite::drawJoint() {
    eng::Graphics& g = shape->graphics();
    g.clear();
    g.lineStyle(LINE_THICKNESS, color_, LINE_ALPHA);
    for (const auto& [key, ref] : joint) {
        b2Joint* j = ref.get();
        // An entry whose joint is gone yields null and is skipped, not removed from the table.
        if (!j) continue;
        switch (j->GetType()) {
        case e_distanceJoint:
        case e_prismaticJoint:
            line(g, j->GetAnchorA(), j->GetAnchorB());
            break;
        // A pulley gets three lines: one from each ground anchor to its body anchor, and one
        // between the two ground anchors.
        case e_pulleyJoint: {
            auto* p = static_cast<b2PulleyJoint*>(j);
            line(g, p->GetGroundAnchorA(), p->GetAnchorA());
            line(g, p->GetGroundAnchorB(), p->GetAnchorB());
            line(g, p->GetGroundAnchorA(), p->GetGroundAnchorB());
            break;
        }
        // Other joint types, such as revolute ones, draw nothing.
        default:
            break;
        }
    }
}
