#pragma once
// A screen that shows only its name, white on the middle of the screen: it
// stands for a screen of the game that is not built yet, so that every scene
// change still runs end to end.

#include <string>

#include "scene/SceneScreen.h"

class NamedScreen : public SceneScreen {
public:
    explicit NamedScreen(std::string screenName);
    void make() override;
    void load() override { make(); }
    const std::string& screenName() const { return screenName_; }

private:
    std::string screenName_;
    bool made_ = false;
};
