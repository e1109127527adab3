#pragma once
// The grey fade of a tap block's picture. Its images share one saturation
// filter; its flat colours (a quad, a disc) are repainted at the same
// saturation, since the filter greys textures only. The level is the blocks'
// own: 0 shows the colours, -1 greys.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Filter.h"

namespace eng {
class DisplayObject;
}

class SaturationTint {
public:
    using Paint = std::function<void(std::uint32_t rgb)>;

    SaturationTint();

    // The image takes the shared filter.
    void addImage(eng::DisplayObject& image);
    // A flat colour: `paint` is called with `rgb` at each new level (and now).
    void addColour(std::uint32_t rgb, Paint paint);

    // Shows the picture at `level` (-1 grey .. 0 colour; clamped).
    void apply(double level);
    double level() const { return level_; }
    const std::shared_ptr<eng::ColorMatrixFilter>& filter() const { return filter_; }

    // `rgb` at `saturation` (1 itself, 0 its grey), with the luminance weights
    // the engine's saturation filter uses.
    static std::uint32_t saturate(std::uint32_t rgb, double saturation);
    // One step of a fade: `level` moved by `delta` and kept within [-1, 0],
    // on whole tenths (so ten steps of 0.1 end exactly at the bound).
    static double step(double level, double delta);

private:
    struct Colour {
        std::uint32_t rgb;
        Paint paint;
    };
    std::shared_ptr<eng::ColorMatrixFilter> filter_;
    std::vector<Colour> colours_;
    double level_ = 0;
};
