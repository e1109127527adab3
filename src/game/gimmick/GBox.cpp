/*
 * Builds a crate as one dynamic box body with a drawn rectangle on top of it. read filters the
 * element and calls make, which creates the body first and the picture only if the world accepts
 * it. process, registered with CallBack and run once at the end of make, then copies the body's
 * position and angle to the sprite.
 */
#include "gimmick/GBox.h"

#include <cmath>

#include "app/Manager.h"
#include "catalog/EmbedG.h"
#include "engine/core/Random.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/PickableHalo.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

std::unique_ptr<GBox> GBox::read(KSWorld& world, const pugi::xml_node& e) {
    const double left = StageValue::number(e, "left"), top = StageValue::number(e, "top");
    const double right = StageValue::number(e, "right"), bottom = StageValue::number(e, "bottom");
    // The negated test also refuses NaN coordinates, since comparisons with NaN are false.
    if (!(right > left && bottom > top && right - left <= StageValue::MAX_SIZE &&
          bottom - top <= StageValue::MAX_SIZE)) {
        StageValue::warn(e, "a crate needs right > left and bottom > top, not too far apart; skipped");
        return nullptr;
    }
    auto crate = std::make_unique<GBox>();
    if (!crate->make(world, left, top, right, bottom, StageValue::degrees(e, "rotate"), StageValue::flag(e, "pickable"))) {
        StageValue::warn(e, "the crate could not be built; skipped");
        return nullptr;
    }
    return crate;
}

// The registry holds a step that captures this, so it must be dropped before the crate goes.
GBox::~GBox() { CallBack::removeCallBack(this); }

bool GBox::make(KSWorld& world, double left, double top, double right, double bottom, double rotate,
                bool isPickable) {
    const double w = right - left, h = bottom - top;
    // make checks again because it can be called without read. The product also catches sides that
    // are finite but overflow when multiplied.
    if (!(w > 0 && h > 0) || !std::isfinite(w * h) || !std::isfinite(rotate)) return false;
    pickable = isPickable;

    // The body takes half sizes and a centre: left 100, right 180, top 40 and bottom 100 give
    // halves of 40 and 30 around (140, 70). The sprite's pivot is the same (40, 30), so the
    // picture turns about the body's centre.
    box.setSize(w / 2, h / 2);
    box.setFix();
    box.setBits(Bit::CATEGORY_BOX, Bit::Mask_ALL);
    box.setBodyType(b2_dynamicBody);
    box.setDefPosition(left + w / 2, top + h / 2);
    box.setDefRotate(rotate);
    if (!box.build(world, std::make_shared<UserData>(ID::BOX))) return false;

    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    sprite->pivotX = static_cast<float>(w / 2);
    sprite->pivotY = static_cast<float>(h / 2);
    // The halo is added before the face, so it lies behind the crate, and is placed at the
    // sprite's pivot to stay centred.
    if (pickable) {
        pickableShape = PickableHalo::rectangle(w, h);
        pickableShape->x = static_cast<float>(w / 2);
        pickableShape->y = static_cast<float>(h / 2);
        sprite->addChild(pickableShape);
        const eng::Point end = PickableHalo::crateScale(w, h);
        PickableHalo::pulse(pickableShape, end.x, end.y);
    }

    face = std::make_shared<eng::Shape>();
    face->touchable = false;
    eng::Graphics& g = face->graphics();
    if (pickable)
        g.lineStyle(Manager::LINE_PICK_THICKNESS, Manager::LINE_COLOR_PICKABLE);
    else
        g.lineStyle(Manager::LINE_THICKNESS, Manager::LINE_COLOR);
    // Picture numbers start at 1, and the cast drops the fraction: with a count of 8, a draw of
    // 0.5 gives picture 5.
    const unsigned n = 1 + static_cast<unsigned>(eng::Random::next() * EmbedG::TBOX_COUNT);
    if (eng::TexturePtr bitmap = EmbedG::tbox(n))
        g.beginBitmapFill(bitmap);
    else
        g.beginFill(0xB07A45);  // the bitmap is missing: a plain wooden colour
    g.drawRect(0, 0, static_cast<float>(w), static_cast<float>(h));
    g.endFill();
    sprite->addChild(face);

    CallBack::addCallBack(this, [this] { process(); });
    process();
    return true;
}

void GBox::process() {
    // Does nothing until make has created both the body and the sprite.
    if (!sprite || !box.body) return;
    const b2Vec2 p = box.getPosition();
    sprite->x = p.x;
    sprite->y = p.y;
    sprite->rotation = static_cast<float>(box.getAngle());
}
