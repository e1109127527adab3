#include "gimmick/Duster.h"

#include "maker/StageValue.h"

std::unique_ptr<Duster> Duster::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

bool Duster::DusterContact(b2Body*, b2Body*) { return false; }
