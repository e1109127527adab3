/*
 * Builds a crank drive from Box2D joints and lets a tap interrupt it. The motor turns the crank,
 * the rod carries that turn to the piston, and the prismatic joint keeps the piston on its axis.
 * Each frame the step copies the piston's position to the picture and advances the timers that a
 * tap starts. The tap and the step share the down flag, status, counters and grey level, so a
 * change to one must keep the other in agreement.
 */
#include "gimmick/Pusher.h"

#include <cmath>
#include <numbers>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "gimmick/Bit.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

std::unique_ptr<Pusher> Pusher::read(KSWorld& world, const pugi::xml_node& element) {
    using V = StageValue;
    const double width = V::number(element, "width"), height = V::number(element, "height");
    // Written as a negated test so that NaN is refused as well; both sizes are divisors in
    // faceScale or set body sizes.
    if (!(width > 0 && height > 0)) {
        V::warn(element, "a push block needs a positive width and height (width=\"" + V::text(element, "width") +
                             "\", height=\"" + V::text(element, "height") + "\"); skipped");
        return nullptr;
    }
    return std::make_unique<Pusher>(world, V::number(element, "speed"), V::number(element, "x"),
                                    V::number(element, "y"), width, height, V::degrees(element, "rotate"),
                                    V::number(element, "movepos"), static_cast<int>(V::whole(element, "type")));
}

b2Vec2 Pusher::strokeAxis(double rotate) {
    // Screen y grows downwards, so 0 degrees gives (0, -1) and 90 degrees gives (1, 0).
    const double theta = KSManager::getRadianFromRotate(rotate - 90);
    return b2Vec2(static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta)));
}

eng::Point Pusher::faceScale(double width, double height, double textureWidth) {
    // The face is fitted to the block's width; without a texture the scale stays 1 instead of
    // dividing by zero. A 40 x 80 block with a 100 pixel texture gives 0.4 both ways.
    const double sx = textureWidth > 0 ? width / textureWidth : 1;
    const double sy = width < height ? sx : width / height;
    return eng::Point(static_cast<float>(sx), static_cast<float>(sy));
}

Pusher::Pusher(KSWorld& world, double motorSpeed, double x, double y, double width, double height, double rotate,
               double movepos, int type)
    : speed(motorSpeed), width_(width), height_(height) {
    const double h = height, w = width;
    const b2Vec2 a = strokeAxis(rotate);

    // Piston.
    box.setSize(w / 2, h / 2);
    box.setBits(Bit::CATEGORY_PUSHER, Bit::MASK_PUSHER);
    box.setDefPosition(x, y);
    box.setDefRotate(rotate);
    box.build(world);

    // Head, at the piston's end towards its stroke (where its picture is).
    KSJoint joints;
    if (type == CIRCLE) {
        head = std::make_unique<KSBall>();
        head->setSize(w / 2);
        head->setBits(Bit::CATEGORY_PUSHER, Bit::MASK_PUSHER);
        head->allowSleep(false);
        head->setDefPosition(x + a.x * h / 2, y + a.y * h / 2);
        head->build(world);
        if (box.body && head->body) joints.setWeldJoint(world, head->body, box.body, b2Vec2(float(x), float(y)));
    }

    // Crank, touching nothing.
    gear.setSize(h / 2);
    gear.setBits(Bit::Category_NONE, Bit::Category_NONE);
    gear.setDefPosition(x, y);
    gear.build(world);

    if (box.body && gear.body) {
        // The stroke runs from 0 to h. The crank pin starts h/2 behind the centre and half a turn
        // later is h/2 ahead of it; with a rod of length h that moves the piston by exactly h, 60
        // pixels for a height of 60.
        boxJoint = KSJoint::setPrismaticTranslate(joints.setPrismaticJoint(world, box.body, a), true, 0, h);
        motor = KSJoint::setMotor(joints.setRotateJoint(world, "motor", gear.body), speed, MOTOR_TORQUE);
        // The rod joins the piston's leading end to the far side of the crank, which are h apart,
        // and this distance becomes its length.
        const b2Vec2 onPiston = KSManager::getScaleVec(x + a.x * h / 2, y + a.y * h / 2);
        const b2Vec2 onCrank = KSManager::getScaleVec(x - a.x * h / 2, y - a.y * h / 2);
        joints.setDistanceJoint(world, "rod", box.body, gear.body, onPiston, onCrank);
        rod = joints.joint["rod"];

        // Starting phase: the joints settle the piston in the first steps.
        const double lift = movepos * h / 2;
        box.setPosition(x, y - lift);
        if (head && head->body) {
            const b2Vec2 p = head->getPosition();
            // The head is shifted by the same amount as the piston, so the weld between them is
            // not pulled apart.
            head->setPosition(p.x, p.y - lift);
        }
        gear.setAngle(KSManager::getRadianFromRotate(rotate) + std::numbers::pi * movepos);
    }

    // Picture: head disc, block, face; turned once.
    sprite = std::make_shared<eng::Sprite>();
    if (type == CIRCLE) {
        auto disc = std::make_shared<eng::Shape>();
        disc->y = static_cast<float>(-h / 2);
        // A drawn shape has no colour to set, so each tint clears and redraws the disc; this
        // callback is also the one place where it is drawn.
        filter.addColour(NormalColor, [disc, r = float(w / 2)](std::uint32_t rgb) {
            eng::Graphics& g = disc->graphics();
            g.clear();
            g.beginFill(rgb);
            g.drawCircle(0, 0, r);
            g.endFill();
        });
        sprite->addChild(disc);
    }
    auto block = std::make_shared<eng::Quad>(static_cast<float>(w), static_cast<float>(h), NormalColor);
    block->pivotX = static_cast<float>(w / 2);
    block->pivotY = static_cast<float>(h / 2);
    // The callback holds a plain pointer, so the block must remain a child of the sprite for as
    // long as the filter can be applied.
    filter.addColour(NormalColor, [q = block.get()](std::uint32_t rgb) { q->setColor(rgb); });
    sprite->addChild(block);

    eng::TexturePtr normal = Asset::getTexture("Pusher_normal");
    face = std::make_shared<eng::Image>(normal);
    face->touchable = false;
    const float tw = normal ? normal->width() : 0, th = normal ? normal->height() : 0;
    face->pivotX = tw / 2;
    face->pivotY = th / 2;
    const eng::Point s = faceScale(w, h, tw);
    face->scaleX = s.x;
    face->scaleY = s.y;
    // Puts the face's top edge on the block's top edge: with h 60, th 40 and a y scale of 1 its
    // centre is at -10, so it covers -30 to 10.
    face->y = static_cast<float>(-h / 2 + th * s.y / 2);
    filter.addImage(*face);
    sprite->addChild(face);
    sprite->rotation = static_cast<float>(KSManager::getRadianFromRotate(rotate));

    touchListener_ = sprite->addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) {
        if (auto* touch = dynamic_cast<eng::TouchEvent*>(&e)) touchEvent(*touch);
    });
    CallBack::addCallBack(this, [this] { process(); });
    process();
}

Pusher::~Pusher() {
    // Both the step and the listener capture this object, and the picture may outlive it in the
    // display list, so both must be taken off here.
    CallBack::removeCallBack(this);
    if (sprite) sprite->removeEventListener(eng::EventType::TOUCH, touchListener_);
}

void Pusher::setFace(const char* textureName) {
    if (eng::TexturePtr t = Asset::getTexture(textureName)) face->setTexture(t);
}

void Pusher::process() {
    const b2Vec2 p = box.getPosition();
    sprite->x = p.x;
    sprite->y = p.y;

    // Testing the count before decrementing keeps the unsigned value from wrapping below zero.
    if (isDown && downCount > 0 && --downCount == 0) {
        SoundManager::play("pusheractive");
        isDown = false;
        setFace("Pusher_happy");
        if (b2RevoluteJoint* m = KSJoint::revolute(motor)) {
            m->EnableMotor(true);
            // The speed is read again here, so a value changed during the pause takes effect on
            // waking.
            m->SetMotorSpeed(static_cast<float>(speed));
        }
        if (gear.body) gear.body->SetAngularDamping(0);
        animCount = ANIM_HAPPY;
        status = STATUS_HAPPY;
    }
    // A wake-up in this same call already takes the count from 60 to 59. The status test matters
    // when a tap comes during the happy spell: the old count still runs out, but must not replace
    // the down face.
    if (animCount > 0 && --animCount == 0 && status == STATUS_HAPPY) {
        setFace("Pusher_normal");
        status = STATUS_NORMAL;
    }

    // Greying takes about ten frames down to -1, and colour returns at the same rate from the
    // waking frame on; at either end the filter is left alone.
    if (status == STATUS_DOWN) {
        if (mVal > -1) filter.apply(mVal = SaturationTint::step(mVal, -0.1));
    } else if (mVal < 0) {
        filter.apply(mVal = SaturationTint::step(mVal, 0.1));
    }
}

void Pusher::touchEvent(eng::TouchEvent& event) {
    if (!Manager::enableTouch() || isDown) return;
    if (!event.getTouch(sprite.get(), eng::TouchPhase::Began)) return;
    SoundManager::play("pusher");
    isDown = true;
    setFace("Pusher_down");
    status = STATUS_DOWN;
    downCount = DOWN_COUNT;
    // With the motor off and damping on, the crank coasts to rest instead of stopping dead. The
    // step undoes both on waking.
    if (b2RevoluteJoint* m = KSJoint::revolute(motor)) m->EnableMotor(false);
    if (gear.body) gear.body->SetAngularDamping(1);
    event.stopPropagation();
    // A tap during recovery starts again from full colour, for example jumping from -0.4 to 0.
    filter.apply(mVal = 0);
}

void Pusher::destroy(KSWorld& world) {
    // The step goes first because it reads the piston's body, which is destroyed below.
    CallBack::removeCallBack(this);
    if (head) head->destroy(world);
    box.destroy(world);
    gear.destroy(world);
}
