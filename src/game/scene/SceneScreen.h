#pragma once
// A screen that the scene object shows and talks to only through callback
// fields: the title, the stage select, the settings panel, the skin screen,
// the loading animation and the clear screen. Each screen sets its own
// `scene` (the stage select also `currentStage`) and calls its "Scene" entry
// to ask for the next scene.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

class SceneBase;

class SceneScreen : public eng::Sprite {
public:
    using Func = std::function<void()>;

    // Callback table keyed by SceneManager::SCENE and SceneManager::SKIN.
    std::map<std::string, Func> callBack;
    Func callSettings;   // the title opens the settings panel with it
    Func closeSettings;  // the settings panel's Close (after saving)
    Func backListener;   // the skin screen's Close (after saving)
    std::string scene;
    unsigned currentStage = 0;

    // Builds the screen's controls.
    virtual void make() {}
    // Prepares what the screen shows before it slides in (the skin screen).
    virtual void load() {}
    // Brings a hidden screen into view (the clear screen).
    virtual void show() { visible = true; }
    // Removes the screen's listeners and children.
    virtual void destroy();
    // Told the scene object that made it (the clear screen keeps it).
    virtual void attach(SceneBase& owner) { (void)owner; }

    // Calls a callback-table entry if it is filled.
    void call(const std::string& key);
};

using SceneScreenPtr = std::shared_ptr<SceneScreen>;
