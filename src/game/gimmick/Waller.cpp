/*
 * Turns a stage element into a wall block that slides once when tapped. read checks the rectangle
 * and the side words; make builds body, joint and picture, with the joint locked at translation 0.
 * touchEvent turns downVec from a side into a velocity, starts the body and opens the joint's
 * range. process, run from the CallBack list, copies the body's position to the picture, measures
 * the way gone from basePos and ends the slide. isDown and end are never set back to false here.
 */
#include "gimmick/Waller.h"

#include <cmath>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/SoundManager.h"
#include "engine/display/Quad.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

// Side and slide come from the last word that matches, while offsets add up. "bottom left" on a
// 300 x 200 block gives side (-1, 0) and slide 300, with offsetX -150 + 50 = -100 and offsetY 100
// - 50 = 50 kept from "bottom".
std::optional<Waller::Face> Waller::faceOf(const std::string& vec, double w, double h) {
    const auto has = [&](const char* word) { return vec.find(word) != std::string::npos; };
    Face f;
    bool any = false;
    if (has("right")) {
        f.side = b2Vec2(1, 0);
        f.slide = w;
        f.offsetX = w / 2 - FACE_INSET;
        f.turn = 90;
        any = true;
    }
    if (has("bottom")) {
        f.side = b2Vec2(0, 1);
        f.slide = h;
        f.offsetY = h / 2 - FACE_INSET;
        f.turn = 180;
        any = true;
    }
    if (has("left")) {
        f.side = b2Vec2(-1, 0);
        f.slide = w;
        f.offsetX = -w / 2 + FACE_INSET;
        f.turn = -90;
        any = true;
    }
    if (vec.empty() || has("top")) {
        f.side = b2Vec2(0, -1);
        f.slide = h;
        f.offsetY = -h / 2 + FACE_INSET;
        any = true;
    }
    if (!any) return std::nullopt;
    return f;
}

std::unique_ptr<Waller> Waller::read(KSWorld& world, const pugi::xml_node& element) {
    using V = StageValue;
    const double left = V::number(element, "left"), top = V::number(element, "top");
    const double right = V::number(element, "right"), bottom = V::number(element, "bottom");
    // Written as a negated test so that a NaN edge is refused as well.
    if (!(right > left && bottom > top)) {
        V::warn(element, "a waller needs right > left and bottom > top; skipped");
        return nullptr;
    }
    std::string vec = V::text(element, "vec");
    // Only the words matter here, so a 1 x 1 block serves for the test.
    if (!faceOf(vec, 1, 1)) {
        V::warn(element, "vec=\"" + vec + "\" names no side (top, left, bottom, right); the face is at the top");
        vec.clear();
    }
    auto waller = std::make_unique<Waller>();
    waller->make(world, left, top, right, bottom, vec);
    return waller;
}

// Both callbacks capture this, and the picture is shared and may outlive the wall, so each must be
// unhooked here.
Waller::~Waller() {
    CallBack::removeCallBack(this);
    if (sprite) sprite->removeEventListener(eng::EventType::TOUCH, touchListener_);
}

void Waller::make(KSWorld& world, double left, double top, double right, double bottom, const std::string& vec) {
    const double w = right - left, h = bottom - top;
    // An empty vec always yields the top face, so the dereferenced default has a value.
    const Face f = faceOf(vec, w, h).value_or(*faceOf("", w, h));
    downVec = f.side;
    targetPos = b2Vec2(static_cast<float>(f.side.x * f.slide), static_cast<float>(f.side.y * f.slide));
    mWidth = 2 * w;
    mHeight = h / 2;

    const double cx = left + w / 2, cy = top + h / 2;
    box.setSize(w / 2, h / 2);
    box.setBits(Bit::CATEGORY_WALL, Bit::MASK_WALL);
    box.setDefPosition(cx, cy);
    box.build(world, std::make_shared<UserData>(ID::WALL));
    if (box.body) {
        // Ground first, along the slide: the translation grows as the wall
        // moves away from its face; held at 0 until the tap.
        KSJoint joints;
        joint = KSJoint::setPrismaticTranslate(joints.setPrismaticJoint(world, box.body, -downVec), true, 0, 0);
    }

    sprite = std::make_shared<eng::Sprite>();
    auto block = std::make_shared<eng::Quad>(static_cast<float>(w), static_cast<float>(h), NormalColor);
    block->pivotX = static_cast<float>(w / 2);
    block->pivotY = static_cast<float>(h / 2);
    // The tint holds a bare pointer to the block, which stays valid because the sprite owns it as
    // a child.
    filter.addColour(NormalColor, [q = block.get()](std::uint32_t rgb) { q->setColor(rgb); });
    sprite->addChild(block);
    eng::TexturePtr normal = Asset::getTexture("Pusher_normal");
    face = std::make_shared<eng::Image>(normal);
    face->touchable = false;
    face->pivotX = normal ? normal->width() / 2 : 0;
    face->pivotY = normal ? normal->height() / 2 : 0;
    face->setScale(static_cast<float>(FACE_SCALE));
    face->x = static_cast<float>(f.offsetX);
    face->y = static_cast<float>(f.offsetY);
    face->rotation = static_cast<float>(KSManager::getRadianFromRotate(f.turn));
    filter.addImage(*face);
    sprite->addChild(face);
    sprite->x = static_cast<float>(cx);
    sprite->y = static_cast<float>(cy);
    basePos = b2Vec2(static_cast<float>(cx), static_cast<float>(cy));

    touchListener_ = sprite->addEventListener(eng::EventType::TOUCH, [this](eng::Event& e) {
        if (auto* touch = dynamic_cast<eng::TouchEvent*>(&e)) touchEvent(*touch);
    });
    CallBack::addCallBack(this, [this] { process(); });
    // The step dereferences the sprite and reads basePos, so it may run only once both are set.
    process();
}

void Waller::process() {
    const b2Vec2 p = box.getPosition();
    sprite->x = p.x;
    sprite->y = p.y;
    // A wall that has stopped keeps its grey level where it was.
    if (!isDown || end) return;
    if (mVal > -1) filter.apply(mVal = SaturationTint::step(mVal, -0.1));

    const double d = (p - basePos).Length();
    // Only a wall sent upward gets its velocity again each step; sideways and falling walls keep
    // what the tap gave them, subject to the physics.
    if (downVec.y < 0) box.setLinearVelocity(downVec.x, downVec.y);
    // The slide ends within a pixel of its distance: a wall with a slide of 100 stops once it has
    // gone 99.
    if (targetPos.Length() - d <= 1) {
        box.setLinearVelocity(0, 0);
        end = true;
        // Held where it stopped. Box2D pulls a joint whose two limits meet
        // back to translation 0, so the limits keep a pixel to either side.
        if (b2PrismaticJoint* j = KSJoint::prismatic(joint)) {
            // Box2D gives metres and the limits are in pixels. A wall stopped at 99 is held
            // between 98 and 100.
            const double t = j->GetJointTranslation() * KSManager::SCALE;
            KSJoint::setPrismaticTranslate(joint, true, t - HOLD_PLAY, t + HOLD_PLAY);
        }
    }
}

void Waller::touchEvent(eng::TouchEvent& event) {
    if (!Manager::enableTouch() || isDown) return;
    if (!event.getTouch(sprite.get(), eng::TouchPhase::Began)) return;
    SoundManager::play("pusher");
    isDown = true;
    if (eng::TexturePtr t = Asset::getTexture("Pusher_down")) face->setTexture(t);
    event.stopPropagation();
    filter.apply(mVal = 0);

    if (downVec.y == 0) {
        // The upper limit below is 2 * mHeight. A wall 100 wide gets mWidth 200 and so a limit of
        // 400, well past its slide of 100, which leaves the stop to process. A vertical wall 100
        // high keeps mHeight 50 and a limit of 100, its exact slide.
        mHeight = mWidth;
        downVec.x = static_cast<float>(-Manager::GRAVITY * downVec.x);
    } else if (downVec.y > 0) {
        downVec.y = static_cast<float>(-Manager::GRAVITY * 1.2 * downVec.y);
    } else {
        // A top-faced wall goes from -1 to 0.01, a slight push downward. Being positive, it also
        // keeps process from setting the velocity again.
        downVec.y = static_cast<float>(-0.01 * downVec.y);
    }
    box.setLinearVelocity(downVec.x, downVec.y);
    KSJoint::setPrismaticTranslate(joint, true, 0, 2 * mHeight);
}
