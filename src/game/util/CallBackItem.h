#pragma once
// One entry of a per-frame list: a step function with the identity (owner,
// key) that removal matches, and a mark that asks the walk to drop it.

#include <functional>

class CallBackItem {
public:
    using Func = std::function<void()>;

    CallBackItem(const void* owner, int key, Func func) : owner_(owner), key_(key), func_(std::move(func)) {}

    // True when the entry is marked (its function is not called); otherwise
    // runs the function and gives false.
    bool doFunction() {
        if (deleted_) return true;
        ++running_;
        func_();
        --running_;
        if (deleted_ && !running_) func_ = nullptr;  // marked while it ran
        return false;
    }
    // Marks the entry and lets go of the function; a function that is
    // running (and may have marked its own entry) is let go when it returns.
    void setDelete() {
        deleted_ = true;
        if (!running_) func_ = nullptr;
    }
    bool requestDelete() const { return deleted_; }
    // True while its function runs.
    bool running() const { return running_ > 0; }
    bool matches(const void* owner, int key) const { return !deleted_ && owner_ == owner && key_ == key; }

private:
    const void* owner_;
    int key_;
    Func func_;
    bool deleted_ = false;
    int running_ = 0;  // depth of calls in progress
};
