#pragma once
// A small deterministic random source (xorshift32) for scattering details in
// pictures: the same seed draws the same picture on every machine, which the
// standard distributions do not promise.

#include <cstdint>

namespace art {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed * 2654435761u : 0x9E3779B9u) {}

    // Uniform in [0, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ >> 8) * (1.0 / 16777216.0);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    int below(int n) { return static_cast<int>(next() * n); }

private:
    std::uint32_t state_;
};

}  // namespace art
