#include "gimmick/SpringBar.h"

#include "maker/StageValue.h"

std::unique_ptr<SpringBar> SpringBar::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}
