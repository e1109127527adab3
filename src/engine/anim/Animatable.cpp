#include "engine/anim/Animatable.h"

#include <unordered_map>

namespace eng {

namespace {
// Live animations by the target they were made for.
std::unordered_map<const void*, int>& byTarget() {
    // Never destroyed: animations held by static objects may still go while the program exits.
    static auto* map = new std::unordered_map<const void*, int>;
    return *map;
}
}  // namespace

Animatable::~Animatable() {
    if (!counted_) return;
    auto it = byTarget().find(counted_);
    if (it != byTarget().end() && --it->second <= 0) byTarget().erase(it);
}

void Animatable::countTarget(const void* target) {
    if (!target || counted_) return;
    counted_ = target;
    ++byTarget()[target];
}

bool Animatable::anyFor(const void* target) { return target && byTarget().count(target) != 0; }

}  // namespace eng
