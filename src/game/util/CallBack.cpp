/*
 * Runs two lists of step functions through one shared walk. Removal goes through mark, which
 * leaves every entry in its place; walk and clear are what take entries out. The walk depth, the
 * clear counter and the graveyard serve both lists together, so clearing from inside one list's
 * walk also ends a walk of the other.
 */
#include "util/CallBack.h"

#include <cstdio>

CallBack::List CallBack::callBack;
CallBack::List CallBack::nonStopCallBack;
CallBack::List CallBack::graveyard;
int CallBack::walking = 0;

namespace {
unsigned clearCount = 0;  // raised by clear(), so that a walk in progress ends

// An empty function would throw when a walk reaches it: it is refused here.
bool refused(const CallBackItem::Func& func, const char* list) {
    if (func) return false;
    std::fprintf(stderr, "velmo: an empty function was not added to the %s per-frame list\n", list);
    return true;
}
}  // namespace

void CallBack::addCallBack(const void* owner, CallBackItem::Func func, int key) {
    if (refused(func, "normal")) return;
    callBack.push_back(std::make_shared<CallBackItem>(owner, key, std::move(func)));
}

void CallBack::addNonStopCallBack(const void* owner, CallBackItem::Func func, int key) {
    if (refused(func, "non-stop")) return;
    nonStopCallBack.push_back(std::make_shared<CallBackItem>(owner, key, std::move(func)));
}

void CallBack::removeCallBack(const void* owner, int key) { mark(callBack, owner, key); }
void CallBack::removeNonStopCallBack(const void* owner, int key) { mark(nonStopCallBack, owner, key); }

void CallBack::mark(List& list, const void* owner, int key) {
    for (auto& item : list)
        if (item->matches(owner, key)) item->setDelete();
}

void CallBack::doFunction() { walk(callBack); }
void CallBack::doNonStopFunction() { walk(nonStopCallBack); }

void CallBack::walk(List& list) {
    // Taken once: with 3 entries at the start, one added by a step function lands at index 3 and
    // is not reached.
    std::size_t n = list.size();
    std::size_t i = 0;
    const unsigned generation = clearCount;
    ++walking;
    // The size test covers a nested walk that erased entries. The generation test covers a clear()
    // followed by new additions, which the size alone would not reveal.
    while (i < n && i < list.size() && generation == clearCount) {
        // An addition may reallocate the vector, but the item stays where it is on the heap.
        CallBackItem* item = list[i].get();
        if (item->requestDelete()) {
            // A walk further out may still be inside its function.
            if (item->running()) graveyard.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // The next entry has moved into slot i, so i stays and the bound drops with the list.
            --n;
            continue;
        }
        item->doFunction();
        ++i;
    }
    if (--walking == 0 && !graveyard.empty()) {
        List gone;  // released by a swap: a function's captures may come back here
        gone.swap(graveyard);
    }
}

void CallBack::clear() {
    ++clearCount;
    // Moving leaves null pointers behind, which the clear() calls below discard.
    if (walking) {
        for (List* list : {&callBack, &nonStopCallBack})
            for (auto& item : *list) graveyard.push_back(std::move(item));
    }
    callBack.clear();
    nonStopCallBack.clear();
}

std::size_t CallBack::getCallbackCount() { return callBack.size(); }
std::size_t CallBack::getNonStopCallbackCount() { return nonStopCallBack.size(); }
