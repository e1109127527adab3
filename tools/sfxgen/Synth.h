#pragma once
// Renders a recipe to mono samples in [-1, 1]: every voice mixed at its start,
// the echo, a high-pass against DC, levelling to the loudness target (see
// Loudness.h) with a soft limit on the peaks, and short fades at both ends so
// no sound starts or stops with a click. Deterministic: noise comes from
// seeds, never from the clock.

#include <vector>

#include "Recipe.h"

class Synth {
public:
    // Every sound's loudness in dB (Loudness.h) before its recipe's `louder`.
    static constexpr double kTargetLoudness = -16;
    // No sample goes beyond this, of full scale.
    static constexpr double kCeiling = 0.9;

    explicit Synth(int sampleRate) : rate_(sampleRate) {}

    std::vector<float> render(const Recipe& recipe) const;

private:
    void renderVoice(const Voice& v, std::uint32_t seed, std::vector<double>& mix) const;
    double lengthOf(const Recipe& recipe) const;

    int rate_;
};
