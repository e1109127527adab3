#include "gimmick/ChainBall.h"

#include "maker/StageValue.h"

std::unique_ptr<ChainBall> ChainBall::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}
