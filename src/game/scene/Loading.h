#pragma once
// The two loading animations: the wave (TYPE1, scene changes), a row of seven
// tiles over a base in which one raised tile steps along every five frames;
// and the bounce (TYPE2, skin screen), seven tiles bouncing one after another
// on the main animation clock. Centred on the 480 x 800 screen when made.

#include <array>
#include <memory>

#include "engine/display/Image.h"
#include "scene/SceneScreen.h"

class Loading : public SceneScreen {
public:
    static constexpr unsigned TYPE1 = 0;  // wave
    static constexpr unsigned TYPE2 = 1;  // bounce
    static constexpr unsigned TILE_COUNT = 7;
    static constexpr unsigned MAX_COUNT = 4;   // frames waited between wave steps
    static constexpr float RAISE = 10;         // units a tile rises
    static constexpr float BOUNCE_SPACING = 64;
    static constexpr double BOUNCE_SECONDS = 0.5;   // up, and again down
    static constexpr double BOUNCE_PAUSE = 0.25;    // after each move
    static constexpr double BOUNCE_START = 0.5;     // start of the first tile

    explicit Loading(unsigned type);
    ~Loading() override;

    // Seconds after which the bounce of tile `i` (from 0) starts.
    static double bounceDelay(unsigned i) { return BOUNCE_START + static_cast<double>(i) / 6.0; }

    unsigned type() const { return type_; }
    // The tiles, left to right.
    const std::array<std::shared_ptr<eng::Image>, TILE_COUNT>& img() const { return img_; }
    unsigned target() const { return target_; }
    unsigned count() const { return count_; }
    // Resting height of the tiles (the raised one is RAISE above it).
    float restY() const { return restY_; }

    // One frame of the wave (the per-frame handler).
    void onFrame();
    // Drops the tiles, the frame handler and the bounces, and leaves the parent.
    void destroy() override;

private:
    void makeWave();
    void makeBounce();

    unsigned type_;
    std::array<std::shared_ptr<eng::Image>, TILE_COUNT> img_;
    unsigned target_ = 0;
    unsigned count_ = 0;
    float restY_ = 0;
    bool destroyed_ = false;
};
