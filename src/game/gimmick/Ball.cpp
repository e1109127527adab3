#include "gimmick/Ball.h"

#include "maker/StageValue.h"

std::unique_ptr<Ball> Ball::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

void Ball::destroy(KSWorld&) {}
