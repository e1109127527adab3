#pragma once
// The springboard (<springbar>): a straight row of balls welded into one
// lever that turns freely about its first ball; each further ball is pulled
// back to its resting place by a soft spring, softer towards the tip.

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "physics/KSBall.h"

class KSWorld;

class SpringBar {
public:
    static constexpr unsigned COLOR_YELLOW = 0;
    static constexpr unsigned COLOR_BLUE = 1;
    static constexpr double RADIUS = 8;  // pixels, of every ball

    SpringBar() = default;
    ~SpringBar();
    SpringBar(const SpringBar&) = delete;
    SpringBar& operator=(const SpringBar&) = delete;

    // Reads a <springbar> element; a board of fewer than 3 balls' count is
    // built as a lone ball on its pivot, with a warning.
    static std::unique_ptr<SpringBar> read(KSWorld& world, const pugi::xml_node& element);

    // The pivot at (baseX, baseY) pixels; the board lies along `vec`; `count`
    // makes count - 1 balls (at least one). Runs process and joins the normal list.
    void make(KSWorld& world, double baseX, double baseY, eng::Point vec, int count, unsigned color = COLOR_YELLOW);
    // One playing frame: the pictures follow their balls.
    void process();

    // The spring frequency (Hz) of ball i (from 1) of a board of `count`.
    static double springFrequency(int i, int count) { return 1 - (i - 1) * 0.5 / count; }

    eng::DisplayObjectPtr picture() const { return sprite; }

    std::vector<std::unique_ptr<KSBall>> ball;
    std::vector<std::shared_ptr<eng::Image>> ballImage;
    std::shared_ptr<eng::Sprite> sprite = std::make_shared<eng::Sprite>();
};
