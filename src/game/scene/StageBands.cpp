/*
 * Lays out the four border rectangles around a stage, then cuts the bottom and right ones down to
 * the part outside it.
 */
#include "scene/StageBands.h"

std::array<StageBand, 4> stageBands(unsigned width, unsigned height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {{
        {std::nullopt, {-128, -128, w + 256, 128}},
        {std::nullopt, {-128, 0, 128, h + 128}},
        {eng::Rectangle(0, h, w + 128, 128), {0, static_cast<float>(height - height % 128), w + 256, 256}},
        {eng::Rectangle(w, 0, 128, h + 128), {static_cast<float>(width - width % 128), 0, 256, h}},
    }};
}

std::array<eng::Rectangle, 4> visibleBands(unsigned width, unsigned height) {
    std::array<eng::Rectangle, 4> out;
    const auto bands = stageBands(width, height);
    // For 480 x 800 the bottom rectangle starts at 800 - 32 = 768; its clip leaves y 800 to 928.
    for (std::size_t i = 0; i < bands.size(); ++i) out[i] = bands[i].clip ? bands[i].rect.intersection(*bands[i].clip) : bands[i].rect;
    return out;
}
