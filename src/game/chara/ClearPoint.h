#pragma once
// A goal of a stage: a blinking, bobbing picture standing on its base point
// (the container's position). A frog that reaches it starts its clear
// landing; the stage is cleared once every clear point is reached. Its step
// is registered on the non-stop per-frame list until destroy.

#include <array>
#include <memory>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

class ClearPoint : public eng::Sprite {
public:
    // The three pictures "ClearPointMoco1" to "3", taken once at start-up;
    // the blink uses the first two.
    static inline std::vector<eng::TexturePtr> tex;
    // Steps each of the two pictures stays (plus one) before the other.
    static constexpr std::array<unsigned, 2> MAX_ANIM_COUNT{200, 10};
    static constexpr double BOB_TIME = 2;   // seconds
    static constexpr double FADE_TIME = 1;  // seconds
    static void Init();

    ClearPoint();
    ~ClearPoint() override;

    eng::ImagePtr image;
    unsigned animCount = 0;
    unsigned current = 0;
    bool hasGot = false;

    // One step of the blink.
    void process();
    // The hit test against a frog's position (pixels); on a hit the stars,
    // burst and puffs go to `parent` (the frog layer).
    bool checkHit(eng::Sprite* parent, double tx, double ty);
    void destroy();
    // The picture size that sets the hit square (pixels).
    double pointWidth() const { return width_; }
    double pointHeight() const { return height_; }

private:
    static eng::TexturePtr textureOf(unsigned i);
    double width_ = 0, height_ = 0;
    bool registered_ = false;
};

using ClearPointPtr = std::shared_ptr<ClearPoint>;
