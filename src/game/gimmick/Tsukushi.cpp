#include "gimmick/Tsukushi.h"

#include "maker/StageValue.h"

std::unique_ptr<Tsukushi> Tsukushi::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

void Tsukushi::destroy(KSWorld&) {}
