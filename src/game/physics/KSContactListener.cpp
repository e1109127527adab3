/*
 * Passes Box2D's contact events on to lists of callbacks, one list for each kind of event. A
 * callback gets just the two bodies, fixture A's first, and is taken off its list once it returns
 * true. All four events run through dispatch, which watches the resets counter to notice that a
 * callback has emptied the lists. Box2D locks the world during a step, so callbacks must not
 * create or destroy bodies then.
 */
#include "physics/KSContactListener.h"

#include "gimmick/UserData.h"

void KSContactListener::resetContactListener() {
    ++resets;
    BeginContactList = {};
    EndContactList = {};
    PreSolveContactList = {};
    PostSolveContactList = {};
}

void KSContactListener::add(ContactList& list, ContactCallback callback) {
    const ContactFunction* function = callback.target<ContactFunction>();
    list.push_back({std::move(callback), function ? *function : nullptr});
}

void KSContactListener::addBeginContactListener(ContactCallback callback) {
    add(BeginContactList, std::move(callback));
}

void KSContactListener::addEndContactListener(ContactCallback callback) {
    add(EndContactList, std::move(callback));
}

void KSContactListener::addPreSolveContactListener(ContactCallback callback) {
    add(PreSolveContactList, std::move(callback));
}

void KSContactListener::addPostSolveContactListener(ContactCallback callback) {
    add(PostSolveContactList, std::move(callback));
}

// A contact runs the begin callbacks only when both bodies have a UserData; the other three events
// go on without this test.
void KSContactListener::BeginContact(b2Contact* contact) {
    if (!UserData::of(contact->GetFixtureA()->GetBody()) || !UserData::of(contact->GetFixtureB()->GetBody()))
        return;
    dispatch(BeginContactList, contact);
}

void KSContactListener::EndContact(b2Contact* contact) { dispatch(EndContactList, contact); }

void KSContactListener::PreSolve(b2Contact* contact, const b2Manifold*) { dispatch(PreSolveContactList, contact); }

void KSContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    dispatch(PostSolveContactList, contact);
}

void KSContactListener::dispatch(ContactList& list, b2Contact* contact) {
    if (list.empty()) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    const unsigned resetsBefore = resets;
    for (size_t i = 0; i < list.size();) {
        bool done = false;
        if (const ContactFunction function = list[i].function) {
            done = function(a, b);
        } else {
            // Called through a copy: a callback that appends to the list (which
            // the game never does) may move the entries under the running one.
            const ContactCallback callback = list[i].callback;
            done = callback && callback(a, b);
        }
        // The counter is compared rather than the size, as a callback may reset and then add
        // again; going on would erase by an index that no longer fits.
        if (resets != resetsBefore) return;  // the lists were emptied by the callback
        // Erasing moves the next entry to i, so i stays.
        if (done)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}
