/*
 * Couples a dynamic circle body with a picture that copies its position and angle. The constructor
 * makes just the body; setTexture() then makes the picture, and build() registers process() and
 * runs it once. read() goes through these steps in that order for a stage element, after checking
 * its numbers. A ball whose radius is refused has no body, which getBody() shows as null.
 */
#include "gimmick/Ball.h"

#include <cmath>

#include "app/Asset.h"
#include "app/Manager.h"
#include "catalog/EmbedG.h"
#include "engine/core/Random.h"
#include "gimmick/Bit.h"
#include "gimmick/PickableHalo.h"
#include "maker/StageValue.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

FixData hubMaterial() {
    FixData f;
    f.restitution = Ball::HUB_RESTITUTION;
    return f;
}

}  // namespace

Ball::Ball(KSWorld& world, double x, double y, double radius, double rotate, bool isPickable,
           std::optional<FixData> material)
    : fixData(material ? *material : hubMaterial()), pickable(isPickable) {
    data.setPosition(x, y);
    data.radius = radius;
    data.setRotate(rotate);
    // Written as a negation so that NaN is refused too. The geometry is already in data by then.
    if (!(radius > 0) || !std::isfinite(radius)) return;
    ball.setFixData(fixData);
    ball.setSize(radius);
    ball.setBits(Bit::Category_ALL, Bit::Mask_ALL);
    ball.setBodyType(b2_dynamicBody);
    ball.allowSleep(false);
    ball.setDefPosition(x, y);
    ball.build(world);
}

Ball::~Ball() { CallBack::removeCallBack(this); }

std::unique_ptr<Ball> Ball::read(KSWorld& world, const pugi::xml_node& e) {
    const double radius = StageValue::number(e, "radius");
    if (!(radius > 0 && radius <= StageValue::MAX_SIZE)) {
        StageValue::warn(e, "a ball needs a positive radius, not too large; skipped");
        return nullptr;
    }
    // Passing a material of its own keeps a loose ball from getting HUB_RESTITUTION; the fields
    // not set here stay at the FixData defaults.
    FixData material;
    material.density = StageValue::number(e, "density", 1);
    if (!(material.density > 0 && material.density <= StageValue::MAX_SIZE)) {
        StageValue::warn(e, "a ball needs a positive density, not too large; density 1 used");
        material.density = 1;
    }
    auto b = std::make_unique<Ball>(world, StageValue::number(e, "x"), StageValue::number(e, "y"), radius, 0,
                                    StageValue::flag(e, "pickable"), material);
    if (!b->getBody()) {
        StageValue::warn(e, "the ball could not be built; skipped");
        return nullptr;
    }
    // The textures are numbered from 1, hence the 1 added to the truncated draw.
    const unsigned n = 1 + static_cast<unsigned>(eng::Random::next() * EmbedG::BallLength);
    b->setTexture(Asset::getTexture("ball" + std::to_string(n)));
    b->build();
    return b;
}

void Ball::setTexture(eng::TexturePtr texture) {
    const float r = static_cast<float>(data.radius);
    sprite = std::make_shared<eng::Sprite>();
    sprite->touchable = false;
    // The children fill a square from 0 to 2r, so this pivot puts the sprite's position at the
    // ball's centre and makes it turn about that point.
    sprite->pivotX = sprite->pivotY = r;
    if (pickable) {
        pickableShape = PickableHalo::ballHalo(r, PickableHalo::BALL_SCALE);
        sprite->addChild(pickableShape);
    }
    image = std::make_shared<eng::Image>(texture);
    image->touchable = false;
    // Fits the texture's width to the diameter: radius 32 with a texture 128 wide gives 32 / 64 =
    // 0.5, a picture 64 wide. The height takes the same factor.
    if (texture && texture->width() > 0) image->setScale(r / (texture->width() / 2));
    sprite->addChild(image);
    outline = std::make_shared<eng::Shape>();
    outline->touchable = false;
    outline->graphics().lineStyle(Manager::LINE_THICKNESS, pickable ? Manager::LINE_COLOR_PICKABLE : Manager::LINE_COLOR);
    outline->graphics().drawCircle(r, r, r);
    // Added last, so the outline is drawn over the texture, which itself covers the halo.
    sprite->addChild(outline);
}

void Ball::build() {
    CallBack::addCallBack(this, [this] { process(); });
    // Places the picture now instead of leaving it at the origin until the first frame.
    process();
}

void Ball::process() {
    if (!sprite || !ball.body) return;
    const b2Vec2 p = ball.getPosition();
    sprite->x = p.x;
    sprite->y = p.y;
    sprite->rotation = static_cast<float>(ball.getAngle());
}

void Ball::destroy(KSWorld& world) { ball.destroy(world); }
