/*
 * Joins a box body with a textured picture that follows it. The constructor stores the geometry
 * and places an empty sprite, setTexture() or setRandomTex() fills it, and build() makes the body
 * and registers process(), which from then on copies position and angle to the sprite. Until
 * build() the sprite stands where the constructor put it.
 */
#include "gimmick/Box.h"

#include "app/Asset.h"
#include "catalog/EmbedG.h"
#include "engine/core/Random.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

Box::Box(double x, double y, double width, double height, double rotate) {
    data.setPosition(x, y);
    data.setSize(width, height);
    data.setRotate(rotate);
    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    sprite->x = static_cast<float>(x);
    sprite->y = static_cast<float>(y);
    // The geometry keeps degrees while the sprite turns in radians.
    sprite->rotation = static_cast<float>(KSManager::getRadianFromRotate(rotate));
}

Box::~Box() { CallBack::removeCallBack(this); }

void Box::setTexture(const std::string& name) {
    eng::TexturePtr texture = Asset::getTexture(name);
    if (image) {
        // A second call swaps the texture but keeps the pivot and scale worked out for the first;
        // a missing texture leaves the old one.
        if (texture) image->setTexture(texture);
        return;
    }
    image = std::make_shared<eng::Image>(texture);
    const float tw = texture ? texture->width() : 0, th = texture ? texture->height() : 0;
    image->pivotX = tw / 2;
    image->pivotY = th / 2;
    // Two pixels are added so the picture overlaps the body by one on each side: width 98 with a
    // texture 50 wide gives a scale of 2.
    image->scaleX = tw > 0 ? static_cast<float>((data.width + 2) / tw) : 1;
    image->scaleY = th > 0 ? static_cast<float>((data.height + 2) / th) : 1;
    sprite->addChild(image);
}

void Box::setRandomTex() {
    const auto n = static_cast<unsigned>(eng::Random::next() * EmbedG::BoxLength) + 1;
    setTexture("box" + std::to_string(n));
}

b2Body* Box::build(KSWorld& world, std::uint16_t category, std::uint16_t mask) {
    // Halved because the body is sized by half extents: a 100 by 40 box passes 50 and 20.
    box.setSize(data.width / 2, data.height / 2);
    box.setFix();
    box.setBits(category, mask);
    box.setDefRotate(data.rotate);
    box.setDefPosition(data.x, data.y);
    box.allowSleep(false);
    b2Body* body = box.build(world);
    // Registered even if the body failed; process() then returns at once.
    CallBack::addCallBack(this, [this] { process(); });
    process();
    return body;
}

void Box::process() {
    if (!box.body) return;
    const b2Vec2 p = box.getPosition();
    sprite->x = p.x;
    sprite->y = p.y;
    sprite->rotation = static_cast<float>(box.getAngle());
}

b2Body* Box::getBody() const { return box.body; }

void Box::setUserData(std::shared_ptr<UserData> tag) { box.setUserData(std::move(tag)); }

void Box::destroy(KSWorld& world) {
    // Taken off first, so no later frame runs process() for a destroyed box.
    CallBack::removeCallBack(this);
    box.destroy(world);
}
