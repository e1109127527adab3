// The frame loop and the camera of a stage in play. This first version runs
// the frame's outline (callback lists, pause, effects, the world step) and
// ends the start tour at once; the camera follow, the tour, the zoom and the
// steering come with the frog.

#include "app/Asset.h"
#include "app/Manager.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "physics/KSWorld.h"
#include "scene/Scene.h"
#include "util/CallBack.h"

void Scene::loop() {
    if (isTutorial) return;
    CallBack::doNonStopFunction();
    if (isStart) {
        startCameraCount = 0;
        startCameraTimeCount = 0;
        isStart = false;
        movePos = 0;
        Manager::currentFrog = 0;
        startGame();
        coinLayer->x = mainLayer->x;
        coinLayer->y = mainLayer->y;
    }
    if (isPause) return;
    coinLayer->x = mainLayer->x;
    coinLayer->y = mainLayer->y;
    if (isZoom) return;
    if (Manager::stopProcess) {
        EffectManager::process(frogLayer.get());
        return;
    }
    EffectManager::process(frogLayer.get());
    CallBack::doFunction();
    if (!isClear && !Manager::stopWorld && world) world->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
}

void Scene::setCameraPos(double px, double py) {
    mainLayer->x = static_cast<float>(Manager::WIDTH / 2.0 - px);
    mainLayer->y = static_cast<float>(Manager::HEIGHT * 3 / 4.0 - py);
}

void Scene::startGame() {
    if (startImage) startImage->removeFromParent(true);
    eng::DisplayObjectPtr sign;
    if (auto texture = Asset::getTexture("Start")) {
        auto image = std::make_shared<eng::Image>(texture);
        image->pivotX = image->width() / 2;
        image->pivotY = image->height() / 2;
        sign = image;
    } else {
        auto text = std::make_shared<eng::TextField>(280.0f, 100.0f, "Start", "Kodomo", 48.0f, 0xFFFFFF);
        text->pivotX = 140;
        text->pivotY = 50;
        sign = text;
    }
    sign->x = 240;
    sign->y = 400;
    sign->alpha = 0;
    sign->touchable = false;
    changeLayer->addChild(sign);
    startImage = sign;

    eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN);
    auto in = main->tween(sign.get(), 0.25);
    in->fadeTo(1);
    auto out = eng::Tween::create(sign.get(), 0.25);
    out->fadeTo(0);
    out->setDelay(0.5);
    out->onComplete = [this, raw = sign.get()] {
        if (startImage.get() == raw) {
            startImage->removeFromParent(true);
            startImage.reset();
        }
        isPause = false;
        touchable = true;
        if (pauseSprite) {
            pauseSprite->visible = true;
            pauseSprite->alpha = 0;
            Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(pauseSprite.get(), 0.5)->fadeTo(1);
        }
    };
    in->setNextTween(out);
    setStartTextTween();
}

void Scene::setStartText() {
    if (startText) startText->removeFromParent(true);
    startText = std::make_shared<eng::TextField>(600.0f, 200.0f, "Stage " + std::to_string(currentStage), "Kodomo",
                                                 32.0f, 0x000000);
    startText->pivotX = 300;
    startText->pivotY = 100;
    startText->x = 240;
    startText->y = 380;
    startText->alpha = 0;
    startText->touchable = false;
    changeLayer->addChild(startText);
    Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(startText.get(), 1.0 / 6)->fadeTo(1);
}

void Scene::setStartTextTween() {
    std::shared_ptr<eng::TextField> text = startText;
    if (!text) return;
    auto t = Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(text.get(), 1.0 / 6);
    t->fadeTo(0);
    t->onComplete = [this, text] {
        text->removeFromParent(true);
        if (startText == text) startText.reset();
    };
}

bool Scene::zoomFunc(bool out) {
    if (isClear) return false;
    isZoom = true;
    Manager::setEnableTouch(false);
    zoomOUT = out;
    zoomTarget = out ? 0.5 : 1;
    return true;
}
