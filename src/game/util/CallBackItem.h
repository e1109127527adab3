#pragma once
// One entry of a per-frame list: a step function with the identity (owner,
// key) that removal matches, and a mark that asks the walk to drop it.

#include <functional>
#include <memory>

class CallBackItem {
public:
    using Func = std::function<void()>;

    CallBackItem(const void* owner, int key, Func func)
        : owner_(owner), key_(key), func_(std::make_shared<const Func>(std::move(func))) {}

    // True when the entry is marked (its function is not called); otherwise
    // runs the function and gives false.
    bool doFunction() const {
        if (!func_) return true;
        auto keep = func_;  // the function may mark this entry while it runs
        (*keep)();
        return false;
    }
    // Marks the entry and lets go of the function.
    void setDelete() { func_.reset(); }
    bool requestDelete() const { return !func_; }
    bool matches(const void* owner, int key) const { return func_ && owner_ == owner && key_ == key; }

private:
    const void* owner_;
    int key_;
    std::shared_ptr<const Func> func_;
};
