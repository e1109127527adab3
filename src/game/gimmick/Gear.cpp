#include "gimmick/Gear.h"

#include "maker/StageValue.h"

std::unique_ptr<Gear> Gear::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

void Gear::destroy(KSWorld&) {}
