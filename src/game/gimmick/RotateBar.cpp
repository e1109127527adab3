#include "gimmick/RotateBar.h"

#include "maker/StageValue.h"

std::unique_ptr<RotateBar> RotateBar::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}
