/*
 * Greys a picture by one level sent two ways, through a filter shared by the images and through
 * repaint callbacks for flat colours. apply stores the level, so a colour added later starts out
 * at it.
 */
#include "gimmick/SaturationTint.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"

SaturationTint::SaturationTint() : filter_(std::make_shared<eng::ColorMatrixFilter>(1.0f)) {}

void SaturationTint::addImage(eng::DisplayObject& image) { image.filter = filter_; }

// The callback is kept for later apply calls, so whatever it captures must still exist then.
void SaturationTint::addColour(std::uint32_t rgb, Paint paint) {
    if (!paint) return;
    paint(saturate(rgb, 1 + level_));
    colours_.push_back({rgb, std::move(paint)});
}

void SaturationTint::apply(double level) {
    level_ = std::clamp(level, -1.0, 0.0);
    const double s = 1 + level_;
    filter_->saturation = static_cast<float>(s);
    for (const Colour& c : colours_) c.paint(saturate(c.rgb, s));
}

std::uint32_t SaturationTint::saturate(std::uint32_t rgb, double saturation) {
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // Pure red at saturation 0 gives 0.299 * 255 = 76.2, so each channel becomes 76: 0x4C4C4C.
    const double lum = 0.299 * r + 0.587 * g + 0.114 * b;
    const auto mix = [&](double c) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(lum + (c - lum) * saturation, 0.0, 255.0)));
    };
    return (mix(r) << 16) | (mix(g) << 8) | mix(b);
}

double SaturationTint::step(double level, double delta) {
    // From a whole tenth, a delta under 0.05 is rounded away: 0 moved by -0.04 stays 0.
    return std::clamp(std::round((level + delta) * 10) / 10, -1.0, 0.0);
}
