/*
 * Builds one of two seven-tile loading animations in the constructor and keeps it running until
 * destroy. The wave is moved by a per-frame handler that lowers one tile and lifts the next, while
 * the bounce gives each tile its own tween and needs no frame code. Both fill img_, where a slot
 * stays null if its picture is missing, so the code tests a slot before using it.
 */
#include "scene/Loading.h"

#include <cstdio>
#include <string>

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/anim/Tween.h"

namespace {

constexpr float WAVE_TILE_GAP = 4;  // between the wave's tiles over the base

std::shared_ptr<eng::Image> tile(const std::string& name) {
    auto texture = Asset::getTexture(name);
    if (!texture) {
        std::fprintf(stderr, "velmo: loading picture \"%s\" is missing\n", name.c_str());
        return nullptr;
    }
    return std::make_shared<eng::Image>(texture);
}

}  // namespace

// A type other than TYPE2 becomes the wave. The tiles must exist before the centring below,
// because width() and height() are measured from the children.
Loading::Loading(unsigned type) : type_(type == TYPE2 ? TYPE2 : TYPE1) {
    touchable = false;
    if (type_ == TYPE1) makeWave();
    else makeBounce();
    x = (static_cast<float>(Manager::WIDTH) - width()) / 2;
    y = (static_cast<float>(Manager::HEIGHT) - height()) / 2;
}

Loading::~Loading() = default;

void Loading::makeWave() {
    float baseW = 0, baseH = 0;
    if (auto base = tile("load1_base")) {
        baseW = base->width();
        baseH = base->height();
        addChild(base);
    }
    float tileW = 0, tileH = 0;
    for (unsigned i = 0; i < TILE_COUNT; ++i) {
        img_[i] = tile("load1_" + std::to_string(i + 1));
        if (img_[i]) {
            tileW = img_[i]->width();
            tileH = img_[i]->height();
        }
    }
    // Seven tiles have six gaps between them: tiles 40 wide make a row of 7 * 40 + 6 * 4 = 304,
    // which starts at x = 8 over a base 320 wide.
    const float rowW = tileW * TILE_COUNT + WAVE_TILE_GAP * (TILE_COUNT - 1);
    const float left = (baseW - rowW) / 2;
    restY_ = (baseH - tileH) / 2;
    for (unsigned i = 0; i < TILE_COUNT; ++i) {
        if (!img_[i]) continue;
        img_[i]->setPosition(left + (tileW + WAVE_TILE_GAP) * static_cast<float>(i), restY_);
        addChild(img_[i]);
    }
    target_ = 0;
    count_ = 0;
    if (img_[0]) img_[0]->y -= RAISE;
    addEventListener(eng::EventType::ENTER_FRAME, [this](eng::Event&) { onFrame(); });
}

void Loading::onFrame() {
    if (type_ != TYPE1 || destroyed_) return;
    if (count_ < MAX_COUNT) {
        ++count_;
        return;
    }
    // Reached on every fifth frame, after count_ has gone from 0 to 4. The old tile comes down
    // before target_ moves on, and tile 6 is followed by tile 0.
    if (img_[target_]) img_[target_]->y += RAISE;
    target_ = (target_ + 1) % TILE_COUNT;
    if (img_[target_]) img_[target_]->y -= RAISE;
    count_ = 0;
}

void Loading::makeBounce() {
    restY_ = RAISE;  // room above the row for the bounce
    for (unsigned i = 0; i < TILE_COUNT; ++i) {
        img_[i] = tile("load2_" + std::to_string(i + 1));
        if (!img_[i]) continue;
        eng::Image& t = *img_[i];
        t.setPosition(BOUNCE_SPACING * static_cast<float>(i), restY_);
        addChild(img_[i]);
        // Up, pause, down, pause, for ever: a reversing tween with a repeat delay.
        auto tween = eng::Tween::create(&t, BOUNCE_SECONDS, eng::Transition::EaseInOut);
        tween->animate(&t.y, restY_ - RAISE);
        // The starts are staggered: tile 0 waits 0.5 s, tile 3 waits 1 s and tile 6 waits 1.5 s.
        tween->setDelay(bounceDelay(i)).setRepeatCount(0).setReverse(true).setRepeatDelay(BOUNCE_PAUSE);
        Manager::addJuggler(tween);
    }
}

void Loading::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    removeEventListeners();
    for (auto& t : img_) {
        if (t) t->removeFromParent(true);  // disposing a tile ends its bounce
        t.reset();
    }
    removeChildren(true);
    // The parent may hold the last reference, so this one keeps the object alive until the
    // function returns.
    auto keep = weak_from_this().lock();
    removeFromParent();
}
