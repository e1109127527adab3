#include "engine/core/Random.h"

#include <random>

namespace eng {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 gen(std::random_device{}());
    return gen;
}
}  // namespace

double Random::next() {
    // 53 random bits scaled into [0, 1): never reaches 1.
    return static_cast<double>(generator()() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::seed(std::uint64_t s) { generator().seed(s); }

}  // namespace eng
