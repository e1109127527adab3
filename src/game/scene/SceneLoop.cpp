// The frame loop and the camera of a stage in play: the frame's fixed order
// (callback lists, start tour, pause, follow and zoom, landings, flick, frog
// icons, the shot, steering, frogs with their coin and clear-point tests, the
// effects, the clear test and the one world step), the start tour and the
// Start sign, the follow of the current frog, the flick and the zoom.

#include <algorithm>

#include "app/Asset.h"
#include "app/Manager.h"
#include "app/Mobile.h"
#include "app/SoundManager.h"
#include "effect/EffectManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "gimmick/GManager.h"
#include "gimmick/UserData.h"
#include "physics/KSWorld.h"
#include "scene/PlayGeometry.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"
#include "util/CallBack.h"

namespace {

FrogBase* currentFrogOf(StageBase* stage) {
    // The index can be past the end, for example with no frogs, so callers have to test for null.
    if (!stage || Manager::currentFrog >= stage->frog.size()) return nullptr;
    return stage->frog[Manager::currentFrog].get();
}

// One step of the start tour; false once no target remains.
bool tourFrame(Scene& s) {
    StageBase* stage = s.stage();
    if (s.startCameraCount < s.startCameraTarget.size()) {
        const eng::Point p = s.startCameraTarget[s.startCameraCount];
        // The layer offset that brings point p to (240, 600) on the screen: p = (100, 900) gives
        // (140, -300).
        const double tx = 240.0 - p.x, ty = 600.0 - p.y;
        s.mainLayer->x = static_cast<float>(play::tourStep(s.mainLayer->x, tx));
        s.mainLayer->y = static_cast<float>(play::tourStep(s.mainLayer->y, ty));
        // The comparison is exact, so tourStep has to land on the target and not just approach it.
        // The counter rises only once both axes have arrived; the tour moves on at the 31st such
        // frame.
        if (s.mainLayer->x == static_cast<float>(tx) && s.mainLayer->y == static_cast<float>(ty) &&
            ++s.startCameraTimeCount > Scene::STARTCAMERACOUNT) {
            s.startCameraTimeCount = 0;
            ++s.startCameraCount;
            // Targets are the clear points, then the frogs from last to first.
            const std::size_t clears = stage ? stage->clearPoint.size() : s.startCameraTarget.size();
            if (stage && s.startCameraCount < s.startCameraTarget.size() && s.startCameraCount >= clears) {
                // With 2 clear points and 3 frogs, a count of 2 gives k = 0 and frog 2, a count of
                // 3 gives k = 1 and frog 1. The count has already advanced, so the frog croaks as
                // the camera sets off towards it.
                const std::size_t k = s.startCameraCount - clears;
                if (k < stage->frog.size()) stage->frog[stage->frog.size() - 1 - k]->happyTweenWithCroak();
            }
        }
    }
    return s.startCameraCount < s.startCameraTarget.size();
}

}  // namespace

void Scene::loop() {
    if (isTutorial) return;
    // Placed before the pause test, so these callbacks also run during the tour and a pause, while
    // those of doFunction at the end do not.
    CallBack::doNonStopFunction();
    if (isStart) {
        // With no targets the tour ends in its first frame. isPause stays true after startGame, so
        // the following frames stop at the pause test until the Start sign has faded.
        if (!tourFrame(*this)) {
            startCameraCount = 0;
            startCameraTimeCount = 0;
            isStart = false;
            movePos = 0;
            Manager::currentFrog = 0;
            startGame();
        }
        // Needed here as well as below, because a tour frame returns before the second copy.
        coinLayer->x = mainLayer->x;
        coinLayer->y = mainLayer->y;
    }
    if (isPause) return;
    StageBase* stage = this->stage();

    // Camera follow and zoom progress.
    if (!Manager::onTouchControl && !isTouching) {
        if (FrogBase* f = currentFrogOf(stage)) {
            // The camera closes in faster on a flying frog, which would otherwise outrun it.
            double gain = 0.1;
            if (f->isBulletStone()) {
                gain = 0.3;
            } else {
                // Out of flight the look-ahead dies away by a fifth a frame: 100, 80, 64.
                movePos *= 0.8;
            }
            // Subtracting movePos shifts the stage up, which shows more of what lies below the
            // frog. In flight movePos grows by a fortieth of the remaining distance, and the new
            // value counts from the next frame.
            const double tx = 240.0 - f->x, ty = 600.0 - f->y - movePos;
            if (f->isBulletStone() && movePos != play::MAX_MOVE_POS)
                movePos += (play::MAX_MOVE_POS - movePos) / 40;
            mainLayer->x = static_cast<float>(play::followStep(mainLayer->x, tx, gain));
            mainLayer->y = static_cast<float>(play::followStep(mainLayer->y, ty, gain));
        }
        if (isZoom) {
            // Each frame covers a fifth of the remaining way. Zooming in from 0.5 gives 0.6, 0.68,
            // 0.744 and so on, passing 0.95 in the 11th frame, where it snaps to 1 and touch comes
            // back. Zooming out has no such end: isZoom stays true until a zoom in finishes.
            zoomScale += (zoomTarget - zoomScale) * 0.2;
            if (!zoomOUT && zoomScale > 0.95) {
                zoomScale = 1;
                Manager::setEnableTouch(true);
                isZoom = false;
            }
        }
        baseLayer->setScale(static_cast<float>(zoomScale));
    }
    coinLayer->x = mainLayer->x;
    coinLayer->y = mainLayer->y;
    // The whole overview stops here, so frogs, effects and world stand still while zoomed out.
    if (isZoom) return;
    if (Manager::stopProcess) {
        EffectManager::process(frogLayer.get());
        return;
    }

    if (isFlick && stage) {
        // Moves a tenth of the way to the flick's target: from 0 towards 100 it goes to 10, then
        // 19. The clamp keeps the result within the stage's limits.
        eng::Point o(mainLayer->x + (pastTarget.x - mainLayer->x) / 10, mainLayer->y + (pastTarget.y - mainLayer->y) / 10);
        o = play::clampToStage(o, stage->stageWidth, stage->stageHeight);
        mainLayer->x = o.x;
        mainLayer->y = o.y;
    }
    if (stage)
        for (auto& icon : stage->changeFrog) icon->process();
    // The request is used up in this frame even if the frog is missing or already landing.
    // Clearing onTouchControl lets the camera follow from the next frame.
    if (Manager::shot) {
        if (FrogBase* f = currentFrogOf(stage); f && !f->hasClear) f->setBulletStone(true);
        arrowLayer->visible = false;
        Manager::onTouchControl = false;
        Manager::shot = false;
    }
    if (isMoveTouchDown) moveFrog(touchMoveVal, 0);

    // Assumed true until a clear point without hasGot is found.
    bool cleared = true;
    // Rebuilt when the number of frogs differs, so that index i below is valid.
    if (stage && clearTaken.size() != stage->frog.size()) clearTaken.assign(stage->frog.size(), -1);
    if (!isClear && stage) {
        for (unsigned i = 0; i < stage->frog.size(); ++i) {
            FrogBase& f = *stage->frog[i];
            // Kept from before the tests, to notice a landing that begins in this very frame.
            const bool wasLanding = f.hasClear;
            f.process();
            for (auto& c : stage->coin) {
                if (c->hasGot) continue;
                c->process();
                // A landing frog takes no more coins. The test point is shifted by (24, 16) from
                // the frog's position, while clear points use the position itself.
                if (!f.hasClear && c->checkHit(frogLayer.get(), f.x + 24.0, f.y + 16.0)) {
                    f.getCoin(c->getVec());
                    // A hit counts only when the coin itself reports that it was taken.
                    if (c->hasGot) ++stage->coinCount;
                }
            }
            for (std::size_t k = 0; k < stage->clearPoint.size(); ++k) {
                ClearPoint* cp = stage->clearPoint[k].get();
                if (cp->hasGot) continue;
                cp->process();
                if (cp->checkHit(frogLayer.get(), f.x, f.y)) {
                    // The first clear point a frog takes is kept; a later hit does not replace it.
                    if (clearTaken[i] < 0) clearTaken[i] = static_cast<int>(k);
                    f.gotClearoint(world ? *world : stage->world, cp->x, cp->y,
                                   [this](unsigned n) { endClearAnimationCallback(n); }, i);
                }
            }
            // An aim on a frog that has just started its landing ends.
            if (!wasLanding && f.hasClear && i == Manager::currentFrog) dropAim();
            for (auto& cp : stage->clearPoint)
                if (!cp->hasGot) cleared = false;
        }
    } else {
        cleared = false;
    }
    EffectManager::process(frogLayer.get());
    // A stage without clear points would otherwise pass as cleared at once.
    if (cleared && !isClear && stage && !stage->clearPoint.empty()) {
        // Set first, so the clear starts only once: from now on the frog tests and the world step
        // are skipped.
        isClear = true;
        // Has to come before makeClearScene, whose own cancelAim clears onTouchControl; dropAim
        // needs that flag still set to know that the veil must be hidden.
        dropAim();
        makeClearScene();
    }
    CallBack::doFunction();
    if (!isClear && !Manager::stopWorld) {
        if (world) {
            world->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
            ++worldSteps;
            if (stage) {
                // Borrowed pointers for this one pass; the stage keeps ownership.
                std::vector<FrogBase*> frogs;
                for (auto& f : stage->frog) frogs.push_back(f.get());
                GManager::process(frogs);
            }
            // Box2D clears the forces at the end of its step, and the gimmicks'
            // pass after it sets targets and velocities only.
            if (!world->engine().GetAutoClearForces()) world->clearForces();
        }
    } else if (Manager::onTouchControl) {
        // With the world stopped during an aim, the circle is still kept on the frog.
        setCameraTarget();
        if (circle) {
            circle->x = static_cast<float>(cameraTargetX);
            circle->y = static_cast<float>(cameraTargetY);
        }
    }
}

void Scene::setCameraTarget() {
    if (FrogBase* f = currentFrogOf(stage())) {
        // Stage position plus camera offset, before any zoom: a frog at 300 with the layer at -60
        // gives 240. Without a current frog the old target stays.
        cameraTargetX = f->x + mainLayer->x;
        cameraTargetY = f->y + mainLayer->y;
    }
}

void Scene::moveFrog(double dx, double dy) {
    FrogBase* f = currentFrogOf(stage());
    if (!f || f->hasClear || !f->hasBody()) return;
    // Contact cancels the sideways push but leaves dy in force.
    if (f->userData && f->userData->getBool(FrogBase::VALUE_Touching)) dx = 0;
    if (!f->isBulletStone()) return;
    b2Body* b = f->body.body;
    if (!b) return;
    const b2Vec2 v = b->GetLinearVelocity();
    // The push is added to the present velocity, so a held touch speeds the frog up frame by
    // frame: 2 with a dx of 0.5 becomes 2.5, then 3 if nothing else acts on it.
    f->SetLinearVelocity(eng::Point(static_cast<float>(v.x + dx), static_cast<float>(v.y + dy)));
}

void Scene::endClearAnimationCallback(unsigned frogIndex) {
    StageBase* stage = this->stage();
    if (!stage) return;
    if (frogIndex < stage->changeFrog.size()) stage->changeFrog[frogIndex]->setStone();
    // Control passes to the lowest-numbered frog that is not landing: with frogs 0 and 1 done,
    // frog 2. When all are done currentFrog stays as it is.
    for (unsigned i = 0; i < stage->frog.size(); ++i)
        if (!stage->frog[i]->hasClear) {
            Manager::currentFrog = i;
            break;
        }
}

void Scene::dropAim() {
    // Read before cancelAim, which clears the flag.
    const bool aiming = Manager::onTouchControl;
    cancelAim();
    if (aiming) {
        if (StageBase* s = stage(); s && s->shotBlackLayer) s->shotBlackLayer->visible = false;
        arrowLayer->visible = false;
    }
}

void Scene::setCameraPos(double px, double py) {
    // Jumps without easing. Point (240, 600) gives offset (0, 0). coinLayer is not moved here; the
    // frame loop brings it along.
    mainLayer->x = static_cast<float>(Manager::WIDTH / 2.0 - px);
    mainLayer->y = static_cast<float>(Manager::HEIGHT * 3 / 4.0 - py);
}

void Scene::startGame() {
    // A retry can arrive while the last sign is still showing.
    if (startImage) startImage->removeFromParent(true);
    eng::DisplayObjectPtr sign;
    if (auto texture = Asset::getTexture("Start")) {
        auto image = std::make_shared<eng::Image>(texture);
        image->pivotX = image->width() / 2;
        image->pivotY = image->height() / 2;
        sign = image;
    } else {
        // Stands in when the texture is missing; its pivot is half its size, so both forms are
        // centred on (240, 400).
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
    // Only created here; setNextTween below starts it after the fade in. With 0.25 in, 0.5 of
    // delay and 0.25 out, play begins about one second after the sign appears.
    auto out = eng::Tween::create(sign.get(), 0.25);
    out->fadeTo(0);
    out->setDelay(0.5);
    out->onComplete = [this, raw = sign.get()] {
        // The raw pointer is only compared, not followed. If another startGame has replaced the
        // sign, this completion must not start the game.
        if (startImage.get() == raw) startGameFunc();
    };
    in->setNextTween(out);
    setStartTextTween();
}

void Scene::startGameFunc() {
    if (startImage) {
        startImage->removeFromParent(true);
        startImage.reset();
    }
    // Opens the rest of the frame loop, which has been returning at its pause test since the tour.
    isPause = false;
    touchable = true;
    if (pauseSprite) {
        pauseSprite->visible = true;
        pauseSprite->alpha = 0;
        Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(pauseSprite.get(), 0.5)->fadeTo(1);
    }
}

void Scene::setStartText() {
    // Removes what an earlier start left, so that titles do not pile up on a retry.
    for (eng::DisplayObject* part : {static_cast<eng::DisplayObject*>(startText.get()), shotIconImage.get(),
                                     static_cast<eng::DisplayObject*>(shotCountText.get())})
        if (part) part->removeFromParent(true);
    startText.reset();
    shotIconImage.reset();
    shotCountText.reset();
    eng::Juggler* main = Manager::getJuggler(Manager::JUGGLER_MAIN);
    auto fadeIn = [&](const eng::DisplayObjectPtr& part, float px, float py) {
        part->x = px;
        part->y = py;
        part->alpha = 0;
        part->touchable = false;
        changeLayer->addChild(part);
        main->tween(part.get(), Manager::FADE_TIME / 3)->fadeTo(1);
    };
    startText = std::make_shared<eng::TextField>(600.0f, 200.0f,
                                                 StageBase::stageTitle(currentStage, Mobile::Lang), "Kodomo",
                                                 32.0f, 0x000000);
    Manager::makeTextStatus(*startText);
    fadeIn(startText, 240, 380);
    if (auto texture = Asset::getTexture("ShotIconBig")) {
        auto icon = std::make_shared<eng::Image>(texture);
        icon->pivotX = icon->width() / 2;
        icon->pivotY = icon->height() / 2;
        shotIconImage = icon;
        fadeIn(shotIconImage, 210, 460);
    }
    // The stage must exist by now to show its quota; without one the text reads "x0".
    const unsigned quota = stage() ? stage()->shotCountQuota : 0;
    shotCountText = std::make_shared<eng::TextField>(600.0f, 200.0f, "x" + std::to_string(quota), "Kodomo", 32.0f,
                                                     0x000000);
    Manager::makeTextStatus(*shotCountText);
    fadeIn(shotCountText, 270, 460);
}

void Scene::setStartTextTween() {
    auto fadeOut = [this](auto& slot) {
        // The completion holds its own reference, so the part outlives the tween even if
        // setStartText replaces it meanwhile. The slot is then emptied only if it still holds this
        // same part.
        auto part = slot;
        if (!part) return;
        auto t = Manager::getJuggler(Manager::JUGGLER_MAIN)->tween(part.get(), Manager::FADE_TIME / 3);
        t->fadeTo(0);
        t->onComplete = [&slot, part] {
            part->removeFromParent(true);
            if (slot == part) slot.reset();
        };
    };
    fadeOut(startText);
    fadeOut(shotIconImage);
    fadeOut(shotCountText);
}

bool Scene::zoomFunc(bool out) {
    // Refused after a clear, before any state or touch setting has changed.
    if (isClear) return false;
    SoundManager::play("zoom");
    isZoom = true;
    // The frame loop turns touch on again when a zoom in ends; until then it stays off.
    Manager::setEnableTouch(false);
    zoomOUT = out;
    zoomTarget = out ? ZOOMOUT_SCALE : 1;
    return true;
}
