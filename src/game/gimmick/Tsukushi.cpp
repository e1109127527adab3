/*
 * Builds a head on a jointed stalk and keeps it upright by setting velocities, not by stiff
 * joints. The constructor makes the head, hangs the nodes from it one after another, ties the last
 * one to the ground and registers process. Each step then copies the bodies to the pictures and
 * overwrites their velocities with an upward one, which pulls the stalk tight against the tie.
 * destroy takes the bodies out of the world; the destructor only removes the callback itself.
 */
#include "gimmick/Tsukushi.h"

#include <algorithm>
#include <cmath>

#include "app/Asset.h"
#include "app/Manager.h"
#include "gimmick/Bit.h"
#include "maker/StageValue.h"
#include "physics/JointSprite.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Box2D joint angles are in radians: 20 degrees is about 0.349.
constexpr double HEAD_TURN_LIMIT = 20 * PI / 180;  // the head's swing on the stalk, each way

// The pivot goes to the middle because bodies report their centre, and the picture must turn about
// the same point.
std::shared_ptr<eng::Image> centredPicture(const char* name) {
    auto image = std::make_shared<eng::Image>(Asset::getTexture(name));
    image->pivotX = image->localWidth() / 2;
    image->pivotY = image->localHeight() / 2;
    image->touchable = false;
    return image;
}

}  // namespace

std::unique_ptr<Tsukushi> Tsukushi::read(KSWorld& world, const pugi::xml_node& e) {
    auto n = [&](const char* name) { return StageValue::number(e, name); };
    const double width = n("width"), height = n("height");
    if (width <= 0 || height <= 0) {
        StageValue::warn(e, "a shoot needs a width and a height above 0; skipped");
        return nullptr;
    }
    const long nodes = StageValue::whole(e, "nodeCount");
    // Only a warning: the shoot is still built, but the constructor adds the root tie from 2 nodes
    // up.
    if (nodes < 2) StageValue::warn(e, "a shoot of fewer than 2 nodes is tied to nothing");
    // The node count is limited to 0 to 200 before it is narrowed to int.
    auto shoot = std::make_unique<Tsukushi>(
        world, eng::Point(static_cast<float>(n("topX")), static_cast<float>(n("topY"))),
        eng::Point(static_cast<float>(n("bottomX")), static_cast<float>(n("bottomY"))), width, height,
        static_cast<int>(std::clamp<long>(nodes, 0, 200)));
    // A constructor cannot return failure, so a missing head body is the sign that the world
    // refused it.
    if (!shoot->head.body) return nullptr;
    return shoot;
}

Tsukushi::Tsukushi(KSWorld& world, eng::Point top, eng::Point bottom, double width, double height, int count) {
    data.width = width;
    data.height = height;
    data.rotate = std::atan2(bottom.y - top.y, bottom.x - top.x) * 180 / PI;
    nodeCount = std::max(count, 0);

    head.setFix();
    head.setSize(width / 2, height / 2);
    head.setBits(Bit::Category_ALL, Bit::Mask_ALL);
    head.allowSleep(false);
    head.setBodyType(2);
    head.setDefPosition(top.x, top.y);
    // With the bottom straight below the top, data.rotate is 90 since y grows downward, so
    // subtracting 90 leaves the head unturned.
    head.setDefRotate(data.rotate - 90);
    b2Body* startBody = head.build(world);
    // Leaves before the pictures and the callback are made, so process never meets an absent
    // headImage.
    if (!startBody) return;

    startPos = eng::Point(top.x, static_cast<float>(top.y + height / 2));
    endPos = bottom;
    length = std::hypot(endPos.x - startPos.x, endPos.y - startPos.y);
    const double alpha = std::atan2(endPos.y - startPos.y, endPos.x - startPos.x);
    // A 200 px stalk of 10 nodes has 20 px segments. Node i stands at i * seg, so the last is at
    // 180, one segment short of the bottom. No nodes gives 0 instead of a division by zero.
    const double seg = nodeCount > 0 ? length / nodeCount : 0;
    const double cx = std::cos(alpha), cy = std::sin(alpha);

    JointSprite joints;
    b2Body* preBody = startBody;
    for (int i = 0; i < nodeCount; ++i) {
        auto node = std::make_unique<KSBall>();
        node->setSize(NODE_RADIUS);
        node->setFriction(0);
        node->setRestitution(0);
        node->setDensity(10.5);
        // Nodes meet frogs, walls and pushers, not crates.
        node->setBits(Bit::Category_ALL, Bit::MASK_TSUKUSHIBODY);
        node->setBodyType(2);
        node->setDefPosition(startPos.x + i * seg * cx, startPos.y + i * seg * cy);
        // Radians here, unlike the head's degrees; a stalk pointing straight down gives 0.
        node->setDefAngle(alpha - PI / 2);
        b2Body* body = node->build(world);
        // Stops at the first refused body. preBody and chain then end at the last node built,
        // which is the one tied below.
        if (!body) break;
        if (i == 0) {
            // Only the head's joint has a limit, so the head cannot fold over while the stalk
            // between the nodes bends freely.
            joints.setRotateJointLimitAngle(world, "head", HEAD_TURN_LIMIT, -HEAD_TURN_LIMIT, body, startBody);
        } else {
            joints.setRotateJoint(world, "node" + std::to_string(i), body, preBody);
        }
        preBody = body;
        chain.push_back(std::move(node));
    }
    if (chain.size() >= 2) {
        // The root tie: the last node held on a point one segment past the bottom.
        const b2Vec2 root(static_cast<float>((endPos.x + seg * cx) / KSManager::SCALE),
                          static_cast<float>((endPos.y + seg * cy) / KSManager::SCALE));
        // In the 200 px example the last node is at 180 and the root at 220, so the tie spans 40
        // px. A single node is not tied at all.
        b2DistanceJointDef tie =
            KSJoint::makeDistanceJointDef(world, preBody, world.getGroundBody(), preBody->GetWorldCenter(), root);
        world.createJoint(tie);
    }

    for (std::size_t i = 0; i < chain.size(); ++i) {
        auto image = centredPicture("Tsukusibody");
        sprite->addChild(image);
        chainImage.push_back(image);
    }
    // Added after the nodes, so the head is drawn over the top of the stalk.
    headImage = centredPicture("Tsukushi1");
    sprite->addChild(headImage);
    sprite->touchable = false;
    CallBack::addCallBack(this, [this] { process(); });
}

Tsukushi::~Tsukushi() { CallBack::removeCallBack(this); }

// The callback goes first so that process is not run again for the destroyed shoot. The joints
// need no call of their own, as Box2D removes them along with their bodies.
void Tsukushi::destroy(KSWorld& world) {
    CallBack::removeCallBack(this);
    for (auto& node : chain) node->destroy(world);
    head.destroy(world);
}

void Tsukushi::process() {
    if (!head.body) return;
    const b2Vec2 p = head.getPosition();
    headImage->setPosition(p.x, p.y);
    headImage->rotation = static_cast<float>(head.getAngle());
    // Replaces the whole velocity, so sideways motion is cancelled each step as well. Negative y
    // is up: a gravityY of 10 gives the head -11 and each node -1.
    head.setLinearVelocity(0, -(1 + Manager::gravityY));
    for (std::size_t k = 0; k < chain.size(); ++k) {
        KSBall& node = *chain[k];
        if (!node.body) continue;
        const b2Vec2 q = node.getPosition();
        chainImage[k]->setPosition(q.x, q.y);
        chainImage[k]->rotation = static_cast<float>(node.getAngle());
        node.setLinearVelocity(0, -0.1 * Manager::gravityY);
    }
}
