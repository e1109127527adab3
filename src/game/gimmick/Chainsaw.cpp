#include "gimmick/Chainsaw.h"

#include "maker/StageValue.h"

std::unique_ptr<Chainsaw> Chainsaw::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}
