#pragma once
// The game's one uniform random source in [0, 1), seedable for tests and replays.

#include <cstdint>

namespace eng {

class Random {
public:
    static double next();             // uniform in [0, 1)
    static void seed(std::uint64_t s);
};

}  // namespace eng
