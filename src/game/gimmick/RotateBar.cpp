/*
 * Pins a box at its centre and draws it as a stretched plank with a pin on top. read turns away
 * bad sizes, make builds the body, its joint and the pictures, and process then copies the body's
 * place and angle to the sprite. The pin is a child of that sprite, so it inherits the turn and
 * has to undo it.
 */
#include "gimmick/RotateBar.h"

#include "app/Asset.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSJoint.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

std::unique_ptr<RotateBar> RotateBar::read(KSWorld& world, const pugi::xml_node& element) {
    using V = StageValue;
    const double width = V::number(element, "width"), height = V::number(element, "height");
    // Written as a negated test so that a NaN size is rejected too; width <= 0 would let it
    // through.
    if (!(width > 0 && height > 0)) {
        V::warn(element, "a rotating plank needs a positive width and height (width=\"" + V::text(element, "width") +
                             "\", height=\"" + V::text(element, "height") + "\"); skipped");
        return nullptr;
    }
    auto plank = std::make_unique<RotateBar>();
    plank->make(world, V::number(element, "centerX"), V::number(element, "centerY"), width, height,
                V::degrees(element, "rotate"));
    return plank;
}

RotateBar::~RotateBar() { CallBack::removeCallBack(this); }

void RotateBar::make(KSWorld& world, double centerX, double centerY, double width, double height, double rotate) {
    // setSize takes half sizes: a 120 x 20 plank passes 60 and 10.
    bar.setSize(width / 2, height / 2);
    bar.setBits(1, 0xFFFF);
    bar.setDefPosition(centerX, centerY);
    bar.setDefRotate(rotate);
    // The wall tag: a frog resting on the plank comes to rest as on terrain.
    if (bar.build(world, std::make_shared<UserData>(ID::WALL))) {
        KSJoint joints;
        // The axle needs a body to hold, so it is made only when the build succeeded; otherwise
        // joint keeps its default.
        joint = joints.setRotateJoint(world, "axle", bar.body);
    }

    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    eng::TexturePtr plank = Asset::getTexture("box7");
    auto image = std::make_shared<eng::Image>(plank);
    // Guards the divisions below against a missing or empty texture. A 60 px wide texture on a 120
    // px plank gets scaleX 2; the pivot stays in unscaled texture pixels.
    if (plank && plank->width() > 0 && plank->height() > 0) {
        image->pivotX = plank->width() / 2;
        image->pivotY = plank->height() / 2;
        image->scaleX = static_cast<float>(width / plank->width());
        image->scaleY = static_cast<float>(height / plank->height());
    }
    sprite->addChild(image);
    eng::TexturePtr pinTexture = Asset::getTexture("pin2");
    pin = std::make_shared<eng::Image>(pinTexture);
    pin->pivotX = pinTexture ? pinTexture->width() / 2 : 0;
    pin->pivotY = pinTexture ? pinTexture->height() / 2 : 0;
    sprite->addChild(pin);

    CallBack::addCallBack(this, [this] { process(); });
    // Places the picture at once; until the first registered step it would otherwise stand at the
    // origin, unturned.
    process();
}

void RotateBar::process() {
    if (!bar.body) return;
    const b2Vec2 p = bar.getPosition();
    const auto angle = static_cast<float>(bar.getAngle());
    sprite->setPosition(p.x, p.y);
    sprite->rotation = angle;
    // Cancels the parent's turn: at 0.5 rad the pin gets -0.5, which adds up to 0 on the stage.
    pin->rotation = -angle;
}
