#pragma once
// A device-key action that remembers which screen installed it, so that the
// screen can clear the key slot when it goes without clearing an action a
// newer screen has put there since.

#include <functional>

class ScreenKey {
public:
    ScreenKey(const void* owner, std::function<void()> action) : owner_(owner), action_(std::move(action)) {}
    void operator()() const {
        if (action_) action_();
    }
    const void* owner() const { return owner_; }

    // Empties `slot` when it holds an action of `owner`.
    static void clearIfOwned(std::function<void()>& slot, const void* owner) {
        const ScreenKey* key = slot.target<ScreenKey>();
        if (key && key->owner() == owner) slot = nullptr;
    }

private:
    const void* owner_;
    std::function<void()> action_;
};
