#include "scene/SceneScreen.h"

void SceneScreen::destroy() {
    removeEventListeners();
    removeChildren(true);
}

void SceneScreen::call(const std::string& key) {
    auto it = callBack.find(key);
    if (it == callBack.end() || !it->second) return;
    auto fn = it->second;  // the call may refill the table
    fn();
}
