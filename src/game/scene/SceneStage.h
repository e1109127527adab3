#pragma once
// What the scene object needs of the stage in play: building it into the
// scene's layers, rebuilding it in place for a retry, tearing it down, and the
// camera targets of its start tour. The stage keeps the hand-outs it is given.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/display/Sprite.h"

class KSWorld;
class StageBase;

class SceneStage {
public:
    virtual ~SceneStage() = default;

    // Hand-outs of the scene: its "Scene" entry, its settings opener and the
    // current scene name. The stage keeps them and never calls them.
    std::function<void()> callBack;
    std::function<void()> callSettings;
    std::string scene;

    // Camera target of the first build (clear point 0), in stage pixels.
    double cameraX = 240;
    double cameraY = 400;

    virtual void make(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer,
                      eng::Sprite& changeLayer, eng::Sprite& tileLayer, KSWorld& world, KSWorld* fakeWorld) = 0;
    virtual void reMake(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer,
                        eng::Sprite& changeLayer) = 0;
    virtual void destroy() = 0;
    // Empties a world of this stage's bodies and joints (one last step first).
    virtual void clearWorld(KSWorld& world) = 0;
    // Start tour targets in stage pixels: clear points in order, then the frogs
    // from last to first.
    virtual std::vector<eng::Point> setStartCameraPosition() = 0;
    // Position of frog i in stage pixels (a retry starts the camera on frog 0).
    virtual eng::Point frogPosition(unsigned i) const = 0;
    // The stage object built from the stage record (null for a stand-in).
    virtual StageBase* base() { return nullptr; }
};
