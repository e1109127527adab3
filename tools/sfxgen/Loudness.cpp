#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace loudness {

namespace {

// One biquad section, direct form I, normalised so that a0 = 1.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the weighting, designed for any sample rate from their
// analogue prototypes (centre frequency, Q, shelf gain).
Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

std::vector<double> weighted(const std::vector<double>& samples, int sampleRate) {
    Biquad a = shelf(sampleRate);
    Biquad b = highPass(sampleRate);
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) out[i] = b.process(a.process(samples[i]));
    return out;
}

double measure(const std::vector<double>& samples, int sampleRate) {
    const std::vector<double> w = weighted(samples, sampleRate);
    if (w.empty()) return -120;
    const std::size_t window = std::clamp<std::size_t>(static_cast<std::size_t>(0.1 * sampleRate), 1, w.size());
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i) sum += w[i] * w[i];
    double best = sum;
    for (std::size_t i = window; i < w.size(); ++i) {
        sum += w[i] * w[i] - w[i - window] * w[i - window];
        best = std::max(best, sum);
    }
    const double meanSquare = std::max(best, 0.0) / static_cast<double>(window);
    // +3 dB so that a sine's measure is its peak level, as on a meter.
    return meanSquare > 1e-12 ? 10 * std::log10(meanSquare) + 3.0103 : -120;
}

}  // namespace loudness
