// Touch input, aiming and the back key of a stage in play. This first
// version takes no stage touches (aiming comes with the frog) and gives the
// back key its pause action.

#include "scene/Scene.h"

void Scene::touchDevice(eng::TouchEvent& event) {
    if (isClear || isStart || isPause) return;
    (void)event;
}

void Scene::onBackKey() {
    if (!isPause) pauseFunc();
}
