#include "gimmick/Rope.h"

#include "maker/StageValue.h"

std::unique_ptr<Rope> Rope::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}
