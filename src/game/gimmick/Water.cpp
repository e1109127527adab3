#include "gimmick/Water.h"

#include "maker/StageValue.h"

std::unique_ptr<Water> Water::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

bool Water::beginContactWater(b2Body*, b2Body*) { return false; }

bool Water::endContactListener(b2Body*, b2Body*) { return false; }

void Water::removeAllControllBody() {}
