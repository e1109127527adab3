#pragma once
// The 31 costumes of the frog, in the order of the skin table: each is the
// skin key (the stem of its five texture names) and the look that dresses the
// one frog body for it.

#include "FrogBody.h"

#include <string>
#include <vector>

namespace art {

struct FrogCostume {
    std::string key;
    FrogLook look;
};

// Every costume, "Normal" first.
std::vector<FrogCostume> frogCostumes();

}  // namespace art
