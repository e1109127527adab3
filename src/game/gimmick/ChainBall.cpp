/*
 * Turns a stage element into a hanging chain with a ball at its end, as physics bodies plus
 * pictures that copy them. read checks the numbers and hands them to make, which finishes links,
 * ball and joint before it creates a picture, so a refusal leaves nothing to draw. make then
 * registers process with CallBack, and that step copies the body positions into the pictures. Link
 * i and picture i share one index, so the two lists must keep the same order.
 */
#include "gimmick/ChainBall.h"

#include <cmath>
#include <string>

#include "app/Asset.h"
#include "app/Manager.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/PickableHalo.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

std::unique_ptr<ChainBall> ChainBall::read(KSWorld& world, const pugi::xml_node& e) {
    const double sx = StageValue::number(e, "startX"), sy = StageValue::number(e, "startY");
    const double ex = StageValue::number(e, "endX"), ey = StageValue::number(e, "endY");
    const double radius = StageValue::number(e, "radius");
    // linkCount gives 0 for ends too close as well as too far apart, so one test covers both. Ends
    // at (0, 0) and (60, 80) are 100 px apart, which makes five links of 20.
    if (LinkChain::linkCount(std::hypot(ex - sx, ey - sy)) == 0) {
        StageValue::warn(e, "a chain ball needs its ends at least one link (20 px) and at most " +
                                std::to_string(static_cast<long>(StageValue::MAX_SIZE)) + " px apart; skipped");
        return nullptr;
    }
    // The negated form also refuses a NaN radius, for which a plain "radius <= 0" would be false.
    if (!(radius > 0 && radius <= StageValue::MAX_SIZE)) {
        StageValue::warn(e, "a chain ball needs a positive radius, not too large; skipped");
        return nullptr;
    }
    auto c = std::make_unique<ChainBall>();
    if (!c->make(world, sx, sy, ex, ey, radius, StageValue::flag(e, "pickable"))) {
        StageValue::warn(e, "the chain ball could not be built; skipped");
        return nullptr;
    }
    return c;
}

// The registered step captures this, so it has to leave the registry before the object is gone.
ChainBall::~ChainBall() { CallBack::removeCallBack(this); }

bool ChainBall::make(KSWorld& world, double sx, double sy, double ex, double ey, double radius, bool isPickable) {
    startX = sx;
    startY = sy;
    pickable = isPickable;
    const unsigned n = LinkChain::linkCount(std::hypot(ex - sx, ey - sy));
    if (n == 0 || !(radius > 0)) return false;

    const bool built = chain.make(
        world, sx, sy, n, HALF_HEIGHT, [](unsigned) { return Bit::MASK_ROPE; },
        [](unsigned) { return std::make_shared<UserData>(ID::CHAINBALL_ROPE); });
    if (!built) return false;

    ball.setFix();
    ball.setBits(1, Bit::MASK_CHAINBALL);
    ball.setBodyType(b2_dynamicBody);
    ball.setSize(radius);
    ball.setDefPosition(ex, ey);
    // A refused ball leaves ballJoint null just as a refused joint does, so the one test below
    // undoes both cases, along with the chain that is already in the world. The pivot is the
    // ball's own centre, so the ball can turn there.
    if (ball.build(world, std::make_shared<UserData>(ID::CHAINBALL)))
        ballJoint = world.createJoint(
            KSJoint::makeRevoluteJointDef(world, ball.body, chain.last(), ball.body->GetWorldCenter()));
    if (!ballJoint) {
        ball.destroy(world);
        chain.destroy(world);
        return false;
    }

    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    sprite->x = static_cast<float>(sx);
    sprite->y = static_cast<float>(sy);
    const eng::TexturePtr link = Asset::getTexture("chain1");
    for (unsigned i = 0; i < n; ++i) {
        auto picture = std::make_shared<eng::Image>(link);
        // Without a texture the image is given the link's size, 28 px high, so that the pivots
        // below still fall in its middle.
        if (!link) picture->setLocalSize(static_cast<float>(2 * WIDTH), static_cast<float>(2 * HALF_HEIGHT));
        picture->pivotX = picture->localWidth() / 2;
        picture->pivotY = picture->localHeight() / 2;
        picture->touchable = false;
        sprite->addChild(picture);
        ropeImage.push_back(picture);
    }

    const float r = static_cast<float>(radius);
    ballImage = std::make_shared<eng::Sprite>();
    ballImage->touchable = false;
    ballImage->pivotX = ballImage->pivotY = r;
    if (pickable) {
        pickableShape = PickableHalo::ballHalo(r, Manager::PICKABLE_SCALE);
        ballImage->addChild(pickableShape);
    }
    const eng::TexturePtr ballTexture = Asset::getTexture("ball1");
    auto face = std::make_shared<eng::Image>(ballTexture);
    face->touchable = false;
    // Fits the texture's width to the ball's diameter: radius 24 with a texture 64 px wide gives
    // 48 / 64 = 0.75. The width test avoids a division by zero.
    if (ballTexture && ballTexture->width() > 0) face->setScale(2 * r / ballTexture->width());
    ballImage->addChild(face);
    if (pickable) {
        auto outline = std::make_shared<eng::Shape>();
        outline->touchable = false;
        outline->graphics().lineStyle(Manager::LINE_PICK_THICKNESS, Manager::LINE_COLOR_PICKABLE);
        outline->graphics().drawCircle(r, r, r);
        ballImage->addChild(outline);
    }
    sprite->addChild(ballImage);

    anchorImage = std::make_shared<eng::Image>(Asset::getTexture("pin4"));
    anchorImage->pivotX = anchorImage->localWidth() / 2;
    anchorImage->pivotY = anchorImage->localHeight() / 2;
    anchorImage->touchable = false;
    sprite->addChild(anchorImage);

    CallBack::addCallBack(this, [this] { process(); });
    process();
    return true;
}

void ChainBall::process() {
    const auto follow = [this](eng::DisplayObject& picture, const b2Body* body) {
        // Metres become pixels, then the start point is taken off because the parent sprite
        // already stands there: a body at 160 px with startX 100 gives x = 60.
        picture.x = static_cast<float>(body->GetPosition().x * KSManager::SCALE - startX);
        picture.y = static_cast<float>(body->GetPosition().y * KSManager::SCALE - startY);
        picture.rotation = body->GetAngle();
    };
    for (std::size_t i = 0; i < ropeImage.size(); ++i)
        if (const b2Body* b = chain.body(i)) follow(*ropeImage[i], b);
    if (const b2Body* b = ball.body) {
        if (ballImage) follow(*ballImage, b);
        if (anchorImage) follow(*anchorImage, b);
    }
}
