#pragma once
// The per-frame registry: the normal list (run once in every playing frame,
// before the physics step) and the non-stop list (run at the top of every
// stage frame, also while paused). A registration is named by its owner and a
// key, which removal matches; a function may stand in a list more than once.
//
// Removal only marks entries; a walk drops a marked entry when it reaches it.
// Entries added during a walk first run in the next walk. Emptying the lists
// during a walk is safe: the walk simply ends. A walk calls its entries by
// plain pointer: entries that go while a walk runs are kept until it ends.

#include <memory>
#include <vector>

#include "util/CallBackItem.h"

class CallBack {
public:
    CallBack() = delete;

    // An empty function is refused (with a warning on stderr).
    static void addCallBack(const void* owner, CallBackItem::Func func, int key = 0);
    static void addNonStopCallBack(const void* owner, CallBackItem::Func func, int key = 0);
    // Marks every entry of that list with this identity (all duplicates).
    static void removeCallBack(const void* owner, int key = 0);
    static void removeNonStopCallBack(const void* owner, int key = 0);
    static void doFunction();
    static void doNonStopFunction();
    static void clear();
    // Entries of the normal list, marked ones included.
    static std::size_t getCallbackCount();
    static std::size_t getNonStopCallbackCount();

private:
    using List = std::vector<std::shared_ptr<CallBackItem>>;
    static void walk(List& list);
    static void mark(List& list, const void* owner, int key);

    static List callBack;
    static List nonStopCallBack;
    static List graveyard;  // entries gone during a walk, released when the last walk ends
    static int walking;     // depth of walks in progress
};
