/*
 * Turns a stage element into a chain of physics links with one picture on each. read checks the
 * length and hands over to make, which builds the bodies first, then the pictures and, for a
 * pickable rope, the halo and outline, and registers process last. After that the data runs one
 * way, from bodies to pictures. Links and pictures share one top-first order, so a single index
 * serves both.
 */
#include "gimmick/Rope.h"

#include <cmath>
#include <string>

#include "app/Asset.h"
#include "app/Manager.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/PickableHalo.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

// Box2D positions times KSManager::SCALE give pixels; the angle is taken over unscaled, in
// radians.
void follow(eng::DisplayObject& picture, const b2Body* body) {
    picture.x = static_cast<float>(body->GetPosition().x * KSManager::SCALE);
    picture.y = static_cast<float>(body->GetPosition().y * KSManager::SCALE);
    picture.rotation = body->GetAngle();
}

}  // namespace

std::unique_ptr<Rope> Rope::read(KSWorld& world, const pugi::xml_node& e) {
    const double length = StageValue::number(e, "length");
    // Asked before anything is built, so a rejected length leaves the world untouched.
    if (LinkChain::linkCount(length) == 0) {
        StageValue::warn(e, "a rope needs a length of at least one link (20 px) and at most " +
                                std::to_string(static_cast<long>(StageValue::MAX_SIZE)) + " px; skipped");
        return nullptr;
    }
    auto rope = std::make_unique<Rope>();
    if (!rope->make(world, StageValue::number(e, "x"), StageValue::number(e, "y"), length,
                    StageValue::flag(e, "pickable"))) {
        StageValue::warn(e, "the rope could not be built; skipped");
        return nullptr;
    }
    return rope;
}

// The registered step captures this, so it has to leave the list before the rope's members go.
Rope::~Rope() { CallBack::removeCallBack(this); }

bool Rope::make(KSWorld& world, double x, double y, double length, bool isPickable) {
    world_ = &world;
    pickable = isPickable;
    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;

    const unsigned n = LinkChain::linkCount(length);
    auto tag = std::make_shared<UserData>(ID::ROPE);  // one tag for every link
    // The first lambda picks the collision mask by index, so link 0 alone gets MASK_ROPE_TOP.
    const bool built = chain.make(
        world, x, y, n, HALF_HEIGHT, [](unsigned i) { return i == 0 ? Bit::MASK_ROPE_TOP : Bit::MASK_ROPE; },
        [tag](unsigned) { return tag; });
    // A failed build leaves before the callback is registered, so process is not scheduled for it.
    if (!built) return false;

    const eng::TexturePtr texture = Asset::getTexture("Rope");
    for (unsigned i = 0; i < n; ++i) {
        auto picture = std::make_shared<eng::Image>(texture);
        // Without a texture the picture takes the size of a link, 20 px high. This must come
        // before the pivot, which is half of the local size.
        if (!texture) picture->setLocalSize(static_cast<float>(2 * WIDTH), static_cast<float>(2 * HALF_HEIGHT));
        picture->pivotX = picture->localWidth() / 2;
        picture->pivotY = picture->localHeight() / 2;
        picture->touchable = false;
        // A starting place only, until the first process: picture i sits i link lengths below (x,
        // y).
        picture->x = static_cast<float>(x);
        picture->y = static_cast<float>(y + ElementLength * i);
        sprite->addChild(picture);
        image.push_back(picture);
    }

    if (pickable && n >= 1) {
        const eng::ImagePtr& lastPicture = image.back();
        const float w = lastPicture->localWidth(), h = lastPicture->localHeight();
        pickableShape = PickableHalo::rectangle(w, h);
        pickableShape->x = lastPicture->x;
        pickableShape->y = lastPicture->y;
        // Inserting at the last picture's own index puts the halo directly beneath it, while the
        // outline, added at the end, lies on top.
        sprite->addChildAt(pickableShape, sprite->getChildIndex(lastPicture.get()));
        PickableHalo::pulse(pickableShape, Manager::PICKABLE_SCALE, Manager::PICKABLE_SCALE);

        pickableLine = std::make_shared<eng::Shape>();
        pickableLine->touchable = false;
        pickableLine->graphics().lineStyle(Manager::LINE_PICK_THICKNESS / 2.0f, Manager::LINE_COLOR_PICKABLE);
        pickableLine->graphics().drawRect(0, 0, w, h);
        // The rectangle is drawn from (0, 0), so the pivot moves to its middle to make follow
        // place and turn it about the link's centre.
        pickableLine->pivotX = w / 2;
        pickableLine->pivotY = h / 2;
        pickableLine->x = lastPicture->x;
        pickableLine->y = lastPicture->y;
        sprite->addChild(pickableLine);
    }

    CallBack::addCallBack(this, [this] { process(); });
    return true;
}

void Rope::process() {
    for (std::size_t i = 0; i < image.size(); ++i)
        if (const b2Body* b = chain.body(i)) follow(*image[i], b);
    // Halo and outline exist only on a pickable rope, hence the separate tests.
    if (const b2Body* last = chain.last()) {
        if (pickableShape) follow(*pickableShape, last);
        if (pickableLine) follow(*pickableLine, last);
    }
}

void Rope::destroy() {
    // With the world gone every link reads null, and nothing is asked of it.
    if (world_ && chain.last()) chain.destroy(*world_);
    // The lists are emptied even when no link was left to destroy; the pictures stay, and the
    // callback is removed by the destructor.
    chain.links.clear();
    chain.joints.clear();
}
