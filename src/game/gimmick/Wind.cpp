#include "gimmick/Wind.h"

#include "maker/StageValue.h"

std::unique_ptr<Wind> Wind::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

bool Wind::beginContactWind(b2Body*, b2Body*) { return false; }

bool Wind::endContactWind(b2Body*, b2Body*) { return false; }

void Wind::removeAllControllBody() {}
