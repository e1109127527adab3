#pragma once
// How the screens choose offers from the list, as pure functions of the
// number of offers and a uniform draw in [0, 1). With no offers nothing is
// chosen (and nothing divides by zero).

#include <cstddef>
#include <optional>
#include <vector>

// One offer at random (the stage-select box): the whole part of random x count.
std::optional<std::size_t> pickOfferIndex(std::size_t count, double random);

// `boxes` consecutive offers from a random start, wrapping to 0 after the
// last (the clear screen's boxes); empty when there are no offers.
std::vector<std::size_t> consecutiveOffers(std::size_t count, double random, std::size_t boxes);
