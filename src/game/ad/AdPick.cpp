/*
 * Turns a random draw into an offer index and steps round the list from there, repeating offers
 * when boxes exceeds count.
 */
#include "ad/AdPick.h"

#include <algorithm>

std::optional<std::size_t> pickOfferIndex(std::size_t count, double random) {
    if (count == 0) return std::nullopt;
    // A draw outside [0, 1) still lands on an offer.
    const double r = std::clamp(random, 0.0, 1.0);
    // With count 6, 0.5 gives 3; 1.0 gives 6, which min lowers to 5.
    return std::min(static_cast<std::size_t>(r * static_cast<double>(count)), count - 1);
}

std::vector<std::size_t> consecutiveOffers(std::size_t count, double random, std::size_t boxes) {
    std::vector<std::size_t> picked;
    const auto start = pickOfferIndex(count, random);
    if (!start) return picked;
    for (std::size_t k = 0, i = *start; k < boxes; ++k, i = (i + 1) % count) picked.push_back(i);
    return picked;
}
