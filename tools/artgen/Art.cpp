#include "Art.h"

namespace art {

std::vector<RegisteredFamily>& families() {
    // A function-local list, so families registering from static objects of
    // other files never see it unconstructed.
    static std::vector<RegisteredFamily> list;
    return list;
}

Family::Family(const std::string& name, FamilyFn make) {
    families().push_back({name, std::move(make)});
}

}  // namespace art
