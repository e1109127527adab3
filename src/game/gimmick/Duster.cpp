/*
 * Runs a block through a cycle of rest and burst, and looks after the boxes it throws. make builds
 * the static block and its pictures and registers process, which counts down either the burst or
 * the rest, calls shoot during a burst, and then ages the boxes. A box's remaining life is kept in
 * its body's UserData. dust and dustImage are parallel lists, so whatever adds, moves or drops an
 * entry must do it in both.
 */
#include "gimmick/Duster.h"

#include <algorithm>
#include <cmath>

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "gimmick/Bit.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "maker/StageValue.h"
#include "physics/KSWorld.h"
#include "util/CallBack.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr std::uint32_t BLOCK_FILL = 0xBB1C2A;
constexpr std::uint32_t BLOCK_LINE = 0x9D1A25;
constexpr double DUST_PICTURE_WIDTH = 20;  // pixels
constexpr double FADE_TIME = 0.5;           // seconds

std::shared_ptr<eng::Image> centred(const char* name) {
    auto image = std::make_shared<eng::Image>(Asset::getTexture(name));
    image->pivotX = image->localWidth() / 2;
    image->pivotY = image->localHeight() / 2;
    image->touchable = false;
    return image;
}

// Brings a stage number into the range of the int frame counters: -5 becomes 0 and 2000000 becomes
// 1000000.
int nonNegative(long v) { return static_cast<int>(std::clamp<long>(v, 0, 1000000)); }

}  // namespace

Duster::~Duster() { CallBack::removeCallBack(this); }

std::unique_ptr<Duster> Duster::read(KSWorld& world, const pugi::xml_node& e) {
    auto n = [&](const char* name) { return StageValue::number(e, name); };
    const double left = n("left"), top = n("top"), right = n("right"), bottom = n("bottom");
    if (right - left <= 0 || bottom - top <= 0) {
        StageValue::warn(e, "a duster needs right > left and bottom > top; skipped");
        return nullptr;
    }
    if (StageValue::whole(e, "shotSpan") <= 0) StageValue::warn(e, "a shotSpan of 0 never shoots");
    auto duster = std::make_unique<Duster>();
    duster->make(world, left, top, right, bottom, StageValue::text(e, "vec"), nonNegative(StageValue::whole(e, "shotWait")),
                 nonNegative(StageValue::whole(e, "shotSpan")), nonNegative(StageValue::whole(e, "shotTime")));
    // make returns nothing and stops early when the world refuses the block, so the missing body
    // is the sign of failure.
    if (!duster->shooter.body) return nullptr;
    return duster;
}

void Duster::make(KSWorld& world, double left, double top, double right, double bottom, const std::string& vec,
                  int shotWait, int shotSpan, int shotTime) {
    world_ = &world;
    spanMaxCount = shotWait;
    shotSpanCount = shotSpan;
    shotMaxTime = shotTime;
    shotVec = Manager::getVecVal(vec);
    width = right - left;
    height = bottom - top;
    // The block is centred across the rectangle but sits on the edge it shoots over: with top 100
    // and bottom 140, an upward shooter has y = 100.
    position = eng::Point(static_cast<float>(left + width / 2), static_cast<float>(shotVec.y < 0 ? top : bottom));

    shooter.setFix();
    shooter.setSize(width / 2, height / 2);
    shooter.setBodyType(0);
    shooter.setMaskBits(Bit::MASK_DUST_BULLET);
    shooter.setDefPosition(position.x, position.y);
    if (!shooter.build(world)) return;

    offImage = centred("duster_off");
    onImage = centred("duster_on");
    onImage->visible = false;
    for (const auto& image : {offImage, onImage}) image->setPosition(position.x, position.y);
    shape = std::make_shared<eng::Shape>();
    eng::Graphics& g = shape->graphics();
    g.lineStyle(4, BLOCK_LINE);
    g.beginFill(BLOCK_FILL);
    g.drawRoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), 10);
    g.endFill();
    shape->pivotX = static_cast<float>(width / 2);
    shape->pivotY = static_cast<float>(height / 2);
    shape->setPosition(position.x, position.y);
    shape->touchable = false;
    imageSprite->addChild(shape);
    imageSprite->addChild(offImage);
    imageSprite->addChild(onImage);
    sprite->addChild(dustSprite);
    sprite->addChild(imageSprite);
    sprite->touchable = false;
    CallBack::addCallBack(this, [this] { process(); });
}

void Duster::process() {
    // Counters and box lives stop together here, so a pause neither shortens a rest nor ages a
    // box.
    if (Manager::stopWorld) return;
    if (shotCount > 0) {
        // shotCount runs down from shotMaxTime, so a burst of 50 with a span of 2 shoots at 50, 48
        // and so on to 2, which is 25 boxes. The zero test comes first because it guards the
        // remainder.
        if (shotSpanCount > 0 && shotCount % shotSpanCount == 0) shoot();
        if (--shotCount == 0) {
            spanCount = spanMaxCount;
            offImage->visible = true;
            onImage->visible = false;
        }
    } else if (spanCount > 0) {
        // spanCount starts at 1, so the first step after make only opens the burst and the second
        // one can shoot.
        if (--spanCount == 0) {
            shotCount = shotMaxTime;
            onImage->visible = true;
            offImage->visible = false;
        }
    }
    // Age the boxes, closing the gaps of the removed ones in the same pass.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < dust.size(); ++i) {
        UserData* t = dust[i]->getUserData();
        // A box made in this step is aged in it too. It starts at 100, passes this test on 100
        // steps while falling to 0, and is removed on the next. A lost tag or body counts as a
        // life of 0.
        const double life = t ? t->getNumber(USERDATA_NAME) : 0;
        if (life > 0 && dust[i]->body) {
            t->set(USERDATA_NAME, life - 1);
            const b2Vec2 p = dust[i]->getPosition();
            dustImage[i]->setPosition(p.x, p.y);
            dustImage[i]->rotation = static_cast<float>(dust[i]->getAngle());
            if (kept != i) {
                dust[kept] = std::move(dust[i]);
                dustImage[kept] = std::move(dustImage[i]);
            }
            ++kept;
        } else {
            // Entry i has not been moved yet, since kept never exceeds i, so removeFunc still
            // finds the right box and picture. The slot is then overwritten by a later survivor or
            // cut off by the resize.
            removeFunc(i);
        }
    }
    dust.resize(kept);
    dustImage.resize(kept);
}

void Duster::shoot() {
    auto tag = std::make_shared<UserData>(ID::DUST);
    tag->set(USERDATA_NAME, static_cast<double>(DUST_LIFE));
    auto box = std::make_unique<KSBox>();
    box->setFix();
    box->setSize(size, size);
    box->setBits(Bit::CATEGORY_BOX, Bit::MASK_DUST_BULLET);
    box->setBodyType(2);
    auto picture = centred("box19");
    // Keeps the unscaled picture within the block's width: a block of 100 and a picture of 40 give
    // q = 30, so a draw of 0.75 lands 15 px right of the centre. A block narrower than the picture
    // gives 0, the centre itself.
    const double q = std::max(0.0, width / 2 - picture->localWidth() / 2);
    const double px = position.x + (eng::Random::next() * 2 - 1) * q;
    const double py = position.y + onImage->localHeight();
    box->setDefPosition(px, py);
    b2Body* body = box->build(*world_, tag);
    // Leaving before either list or the display tree is touched keeps boxes and pictures paired.
    if (!body) return;
    body->ApplyLinearImpulse(b2Vec2(0, static_cast<float>(0.2 * (size / 10) * shotVec.y)), body->GetWorldCenter(), true);
    body->SetAngularVelocity(static_cast<float>((eng::Random::next() * 2 - 1) * PI));
    if (picture->localWidth() > 0) picture->setScale(static_cast<float>(DUST_PICTURE_WIDTH / picture->localWidth()));
    picture->setPosition(static_cast<float>(px), static_cast<float>(py));
    dustSprite->addChild(picture);
    dust.push_back(std::move(box));
    dustImage.push_back(picture);
}

void Duster::removeFunc(std::size_t i) {
    if (i >= dust.size()) return;
    if (world_) dust[i]->destroy(*world_);
    // The body goes at once, but the picture stays on dustSprite while it fades, after the lists
    // have dropped it. The callback holds it weakly, so it does not keep alive a picture that has
    // been released elsewhere.
    const std::shared_ptr<eng::Image> picture = dustImage[i];
    if (!picture) return;
    auto fade = eng::Tween::create(picture.get(), FADE_TIME, eng::Transition::EaseIn);
    fade->fadeTo(0);
    fade->onComplete = [weak = std::weak_ptr<eng::Image>(picture)] {
        if (auto p = weak.lock()) p->removeFromParent(true);
    };
    Manager::addJuggler(fade, Manager::JUGGLER_EFFECT);
}

// The step is unregistered first so that it cannot run on a destroyed block. Boxes go without the
// fade that removeFunc gives them.
void Duster::destroy(KSWorld& world) {
    CallBack::removeCallBack(this);
    for (auto& box : dust) box->destroy(world);
    dust.clear();
    dustImage.clear();
    shooter.destroy(world);
}

bool Duster::DusterContact(b2Body*, b2Body*) { return false; }
