#include "gimmick/RingHole.h"

#include "maker/StageValue.h"

std::unique_ptr<RingHole> RingHole::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

void RingHole::destroy(KSWorld&) {}
