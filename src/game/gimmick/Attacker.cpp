#include "gimmick/Attacker.h"

#include "maker/StageValue.h"

std::unique_ptr<Attacker> Attacker::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

eng::Point Attacker::getPosition() const { return {200, 200}; }

void Attacker::setTargetPos(eng::Point) { hasTarget = true; }

void Attacker::setWait() { wait = true; }
