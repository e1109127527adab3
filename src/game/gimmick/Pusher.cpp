#include "gimmick/Pusher.h"

#include "maker/StageValue.h"

std::unique_ptr<Pusher> Pusher::read(KSWorld&, const pugi::xml_node& element) {
    StageValue::warn(element, "this gimmick is not built yet; skipped");
    return nullptr;
}

void Pusher::destroy(KSWorld&) {}
