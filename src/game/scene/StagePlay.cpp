/*
 * Forwards the scene's calls to one StageBase and copies its camera point back after each build.
 * The scene's callbacks and name are handed over before each build.
 */
#include "scene/StagePlay.h"

#include "app/SceneManager.h"

StagePlay::StagePlay(unsigned stage, KSWorld& world) : base_(std::make_unique<StageBase>(stage, world)) {}

void StagePlay::handOut() {
    // These are copies: a callback set on this object later reaches the stage only at the next
    // make() or reMake().
    base_->callBack[SceneManager::SCENE] = callBack;
    base_->callSettings = callSettings;
    base_->scene = scene;
}

void StagePlay::make(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer,
                     eng::Sprite& changeLayer, eng::Sprite& tileLayer, KSWorld& world, KSWorld* fakeWorld) {
    handOut();
    base_->make(frogLayer, coinLayer, backLayer, changeLayer, tileLayer, &world, fakeWorld);
    cameraX = base_->cameraX;
    cameraY = base_->cameraY;
}

void StagePlay::reMake(eng::Sprite& frogLayer, eng::Sprite& coinLayer, eng::Sprite& backLayer,
                       eng::Sprite& changeLayer) {
    handOut();
    base_->reMake(frogLayer, coinLayer, backLayer, changeLayer);
    cameraX = base_->cameraX;
    cameraY = base_->cameraY;
}

void StagePlay::destroy() { base_->destroy(); }

void StagePlay::clearWorld(KSWorld& world) { StageBase::clearWorld(world); }

std::vector<eng::Point> StagePlay::setStartCameraPosition() {
    std::vector<eng::Point> points;
    base_->setStartCameraPosition(points);
    return points;
}

// An index without a frog, as in a refused stage, gives the camera point of the last build.
eng::Point StagePlay::frogPosition(unsigned i) const {
    if (i < base_->frog.size() && base_->frog[i]) return base_->frog[i]->getPosition();
    return eng::Point(static_cast<float>(cameraX), static_cast<float>(cameraY));
}
