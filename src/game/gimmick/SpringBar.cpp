/*
 * Builds a row of touching balls that swings as one stiff lever and is drawn ball by ball. make
 * pins the first ball, welds each later one to its predecessor and ties it to its starting place
 * with a spring, then adds the pictures. process moves those pictures in the sprite's own
 * coordinates, with the sprite standing still at the base point.
 */
#include "gimmick/SpringBar.h"

#include <algorithm>
#include <cmath>

#include "app/Asset.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

SpringBar::~SpringBar() { CallBack::removeCallBack(this); }

std::unique_ptr<SpringBar> SpringBar::read(KSWorld& world, const pugi::xml_node& e) {
    const long count = StageValue::whole(e, "count");
    if (count < 3) StageValue::warn(e, "a springboard of count below 3 is a lone ball on its pivot");
    auto board = std::make_unique<SpringBar>();
    // The count is limited to 0 to 100 while still a long, so narrowing it to int cannot overflow;
    // a negative colour becomes 0.
    board->make(world, StageValue::number(e, "baseX"), StageValue::number(e, "baseY"),
                eng::Point(static_cast<float>(StageValue::number(e, "vecX")),
                           static_cast<float>(StageValue::number(e, "vecY"))),
                static_cast<int>(std::clamp<long>(count, 0, 100)),
                static_cast<unsigned>(std::max<long>(StageValue::whole(e, "color"), 0)));
    // No ball at all means the world refused the first body. make has registered the step even so,
    // and the destructor takes it off again.
    if (board->ball.empty()) return nullptr;
    return board;
}

void SpringBar::make(KSWorld& world, double baseX, double baseY, eng::Point vec, int count, unsigned color) {
    auto tag = std::make_shared<UserData>(ID::SPRINGBAR);
    const double beta = std::atan2(vec.y, vec.x);  // (0, 0) gives 0: along +x
    // Only the direction of vec counts, not its length. Neighbours stand one diameter (16 px)
    // apart: vec (3, 4) gives a step of (9.6, 12.8).
    const double stepX = std::cos(beta) * 2 * RADIUS, stepY = std::sin(beta) * 2 * RADIUS;
    KSJoint joints;
    b2Body* previous = nullptr;
    // Ball 0 is the pivot; balls 1 .. count - 2 hang on springs.
    const int balls = std::max(count - 1, 1);
    // A count of 5 makes balls 0 to 3; a count of 2 or less makes ball 0 alone.
    for (int i = 0; i < balls; ++i) {
        auto b = std::make_unique<KSBall>();
        b->setSize(RADIUS);
        b->setBodyType(2);
        b->setDefPosition(baseX + i * stepX, baseY + i * stepY);
        b2Body* body = b->build(world, tag);
        // A refused body ends the row early; the balls already joined remain as a shorter board.
        if (!body) break;
        if (i == 0) {
            joints.setRotateJoint(world, "pivot", body);
        } else {
            // Both anchors are the ball's starting centre, one on the ball and one on the ground,
            // so the spring draws the ball back to where it was built.
            b2DistanceJointDef spring = KSJoint::makeDistanceJointDef(world, body, world.getGroundBody(),
                                                                      body->GetWorldCenter(), body->GetWorldCenter());
            // With a count of 5, ball 1 gets 1 Hz and ball 3 gets 1 - 2 * 0.5 / 5 = 0.8 Hz.
            KSJoint::setSpring(spring, springFrequency(i, count), 0);
            world.createJoint(spring);
            joints.setWeldJoint(world, body, previous);
        }
        previous = body;
        ball.push_back(std::move(b));
    }

    // Any colour other than COLOR_BLUE is drawn with springbar1.
    const char* texture = color == COLOR_BLUE ? "springbar2" : "springbar1";
    for (std::size_t i = 0; i < ball.size(); ++i) {
        auto image = std::make_shared<eng::Image>(Asset::getTexture(texture));
        image->pivotX = image->localWidth() / 2;
        image->pivotY = image->localHeight() / 2;
        image->touchable = false;
        image->setPosition(static_cast<float>(i * stepX), static_cast<float>(i * stepY));
        sprite->addChild(image);
        ballImage.push_back(image);
    }
    sprite->setPosition(static_cast<float>(baseX), static_cast<float>(baseY));
    sprite->touchable = false;
    // The sprite must already stand at the base, since process subtracts its position.
    process();
    CallBack::addCallBack(this, [this] { process(); });
}

void SpringBar::process() {
    for (std::size_t i = 0; i < ball.size(); ++i) {
        if (!ball[i]->body) continue;
        const b2Vec2 p = ball[i]->getPosition();
        // From stage to sprite coordinates: with the base at (100, 50), a ball at (116, 50) puts
        // its picture at (16, 0).
        ballImage[i]->setPosition(p.x - sprite->x, p.y - sprite->y);
        ballImage[i]->rotation = static_cast<float>(ball[i]->getAngle());
    }
}
