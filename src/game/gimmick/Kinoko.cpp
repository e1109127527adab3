#include "gimmick/Kinoko.h"

#include "maker/StageValue.h"

std::unique_ptr<Kinoko> Kinoko::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

void Kinoko::destroy(KSWorld&) {}

bool Kinoko::contactKinoko(b2Body*, b2Body*) { return false; }
