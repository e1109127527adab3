/*
 * Draws one background particle's kind, place and pace at random, moves it frame by frame and lets
 * its picture go. make creates the picture last, so a particle whose texture is not found keeps a
 * null image, which process and destroy pass over. For a snowflake it also records the sway
 * figures that SnowFall reads; process itself moves a flake only downwards.
 */
#include "maker/BackObj.h"

#include "app/Asset.h"
#include "app/Manager.h"
#include "engine/core/Random.h"
#include "engine/display/Sprite.h"

namespace {
double uniform(double from, double to) { return from + eng::Random::next() * (to - from); }
}  // namespace

void BackObj::make(unsigned kind, double w, double h) {
    type = kind;
    std::string name;
    double x = 0, y = 0;
    double swayTime = 0, sway = 0;
    if (kind == CLOUD) {
        name = eng::Random::next() < 0.7 ? "obj_cloud1" : "obj_cloud2";
        x = uniform(0, 1.5 * w);
        y = uniform(0, h) - 600;
        // Between -0.45 and 0.05 pixels a frame: about nine clouds in ten drift left, the rest
        // slowly right.
        moveX = 0.05 - uniform(0, 0.5);
    } else if (kind == SNOW) {
        const double u = eng::Random::next();
        name = u < 0.4 ? "obj_snow1" : u < 0.7 ? "obj_snow2" : "obj_snow3";
        swayTime = uniform(1, 2.5);
        x = uniform(0, w);
        y = uniform(0, h);
        // Slower flakes sway less: up to nearly 16 pixels at a sway time of 1 second, close to 1
        // pixel near 2.5.
        sway = uniform(0, 10) * (2.5 - swayTime) + 1;
        moveY = uniform(2, 4);
    } else {
        name = "obj_sweets_cloud";
        x = uniform(0, 1.5 * w);
        y = uniform(0, h - 400);
    }
    const eng::TexturePtr tex = Asset::getBackGroundTexture(name);
    if (!tex) return;
    image = std::make_shared<eng::Image>(tex);
    image->touchable = false;
    image->x = static_cast<float>(x);
    image->y = static_cast<float>(y);
    if (kind == SNOW) {
        swayFrom_ = image->x;
        swayBy_ = static_cast<float>(x + sway) - swayFrom_;
        swayTime_ = swayTime;
    }
}

bool BackObj::process(double stageWidth, double stageHeight) {
    if (!image) return false;
    if (type == CLOUD) {
        image->x += static_cast<float>(moveX);
        // A width is never negative: only a cloud left of the edge needs its bounds.
        if (image->x < 0) {
            const float w = image->width();
            // On a 480 pixel stage, a cloud 100 wide that passes -100 restarts at 580.
            if (image->x < -w) image->x = static_cast<float>(stageWidth) + w;
        }
    } else if (type == SNOW) {
        image->y += static_cast<float>(moveY);
        if (image->y >= stageHeight) image->y = 0;
    }
    return false;
}

void BackObj::destroy() {
    if (!image) return;
    image->removeFromParent(true);
    image.reset();
}
