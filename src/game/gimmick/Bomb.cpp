#include "gimmick/Bomb.h"

#include "maker/StageValue.h"

std::unique_ptr<Bomb> Bomb::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

bool Bomb::beginBombContact(b2Body*, b2Body*) { return false; }

bool Bomb::beginBombBredContact(b2Body*, b2Body*) { return false; }
