// The frog's contact callbacks of a stage: a frog pressed against something
// for more than TOUCH_LIMIT post-solve events since its last contact began is
// "Touching"; a contact that ends clears it.

#include "chara/FrogBase.h"
#include "gimmick/ID.h"
#include "gimmick/UserData.h"
#include "scene/StageBase.h"

namespace {
UserData* frogTag(b2Body* a, b2Body* b) {
    if (UserData* t = UserData::of(a); t && t->id == ID::FROG) return t;
    if (UserData* t = UserData::of(b); t && t->id == ID::FROG) return t;
    return nullptr;
}
}  // namespace

bool StageBase::beginFrogContact(b2Body* bodyA, b2Body* bodyB) {
    if (UserData* t = frogTag(bodyA, bodyB)) t->set(VALUE_touchCount, 0.0);
    return false;
}

bool StageBase::postSolveFrogContact(b2Body* bodyA, b2Body* bodyB) {
    UserData* t = frogTag(bodyA, bodyB);
    if (!t) return false;
    // One look-up for the count's read and write (every frog contact, every step).
    UserData::Value* slot = t->slot(VALUE_touchCount);
    const double* was = slot ? std::get_if<double>(slot) : nullptr;
    const double count = (was ? *was : 0) + 1;
    if (count > TOUCH_LIMIT) {
        t->set(FrogBase::VALUE_Touching, true);
        t->set(VALUE_touchCount, 0.0);
    } else if (slot) {
        *slot = count;
    } else {
        t->set(VALUE_touchCount, count);
    }
    return false;
}

bool StageBase::endFrogContact(b2Body* bodyA, b2Body* bodyB) {
    if (UserData* t = frogTag(bodyA, bodyB)) {
        t->set(FrogBase::VALUE_Touching, false);
        t->set(VALUE_touchCount, 0.0);
    }
    return false;
}
