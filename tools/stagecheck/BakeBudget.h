#pragma once
// The pixels a stage's baked pictures take on a phone: the terrain shape
// (every terrain record and the border bands) and the wall pattern's tile
// around the stage, each baked whole at the phone's scale in the tiles the
// shapes cut them into, every tile trimmed to what the drawing puts on it.
// Worked out from the stage record alone (the same drawing commands the game
// records, measured, never rasterised), so it is cheap enough to run over
// every stage in the tests.

#include <pugixml.hpp>

namespace stagecheck {

class BakeBudget {
public:
    // The phone the figures are for (device pixels, portrait).
    static constexpr int PHONE_WIDTH = 1080;
    static constexpr int PHONE_HEIGHT = 1920;
    // The most a stage's bakes may take together, baked whole (device
    // pixels, 4 bytes each): the largest stages (1050 x 2000) take about 39
    // million, most take 23 to 28; this leaves them room and stops a stage
    // far larger. What a shape holds at once stays within Shape::MAX_PIXELS
    // whatever the stage.
    static constexpr double MAX_PIXELS = 48e6;

    struct Figures {
        double terrain = 0;   // device pixels of the terrain shape, bands included
        double backdrop = 0;  // device pixels of the wall pattern's tile
        double total() const { return terrain + backdrop; }
    };

    // Device pixels per stage pixel on the phone (the logical screen fitted in).
    static float phoneScale();
    // The figures of one stage record.
    static Figures measure(const pugi::xml_node& record);
};

}  // namespace stagecheck
