/*
 * Gets from a Box2D body to the tag it carries and reads the tag's values, with a fallback for bad
 * keys.
 */
#include "gimmick/UserData.h"

#include "engine/physics/BodyController.h"

UserData* UserData::of(const b2Body* body) {
    if (!body) return nullptr;
    // The cast is unchecked: a body's user data must hold a UserData address or 0.
    return reinterpret_cast<UserData*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

bool UserData::isKind(const b2Body* body, unsigned kind) {
    const UserData* tag = of(body);
    return tag && tag->id == kind;
}

bool UserData::getBool(std::string_view key, bool fallback) const {
    const bool* v = get<bool>(key);
    return v ? *v : fallback;
}

double UserData::getNumber(std::string_view key, double fallback) const {
    const double* v = get<double>(key);
    return v ? *v : fallback;
}
