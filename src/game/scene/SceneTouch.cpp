// Touch input, aiming, the shot forecast and the back key of a stage in
// play. One finger at a time: a touch that begins while a frog flies steers
// it; one that begins near the resting current frog aims, and its release
// shoots or cancels; one on a pickable body drags it with the frogs pinned;
// any other pans the camera and may end in a flick.

#include <cmath>

#include "app/Manager.h"
#include "engine/anim/Juggler.h"
#include "physics/KSManager.h"
#include "physics/KSWorld.h"
#include "scene/PlayGeometry.h"
#include "scene/QuitDialog.h"
#include "scene/Scene.h"
#include "scene/StageBase.h"
#include "util/KMouse.h"

namespace {

// Gives null when there is no stage or the index is past the last frog; with three frogs, index 3
// gives null. Callers have to test the result.
FrogBase* currentFrogOf(StageBase* stage) {
    if (!stage || Manager::currentFrog >= stage->frog.size()) return nullptr;
    return stage->frog[Manager::currentFrog].get();
}

// Climbs from the touched object through its parents, so a touch on a part of a button counts as
// one on the button. A null ancestor matches nothing, which lets callers pass a control that does
// not exist.
bool isInside(const eng::DisplayObject* target, const eng::DisplayObject* ancestor) {
    if (!ancestor) return false;
    for (const eng::DisplayObject* o = target; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool isFlying(FrogBase* f) { return f && f->isBulletStone(); }

}  // namespace

// Reverses the scaling of baseLayer about (240, 600). At scale 0.5 the screen point (120, 400)
// becomes (0, 200). The result still contains the pan of mainLayer, which callers subtract to get
// stage pixels. A scale of zero or less returns the point unchanged instead of dividing by it.
eng::Point Scene::unzoom(eng::Point p) const {
    if (!isZoom || zoomScale <= 0) return p;
    const float s = static_cast<float>(zoomScale);
    return {240 + (p.x - 240) / s, 600 + (p.y - 600) / s};
}

// Sorts the touches of one event by phase, then handles an end, a beginning and a move in that
// order. touchDownFlag is true while a finger is being followed, and every branch depends on it. A
// cancelled touch ends the handling of the whole event.
void Scene::touchDevice(eng::TouchEvent& event) {
    const eng::Touch* ended = nullptr;
    const eng::Touch* began = nullptr;
    std::vector<const eng::Touch*> moved;
    for (const eng::Touch& t : event.touches()) {
        if (t.phase == eng::TouchPhase::Cancelled) {
            cancelTouch(t);
            return;
        }
        if (t.phase == eng::TouchPhase::Ended && !ended) ended = &t;
        else if (t.phase == eng::TouchPhase::Began && !began) began = &t;
        else if (t.phase == eng::TouchPhase::Moved) moved.push_back(&t);
    }
    if (isClear || isStart || isPause) {
        // A finger that goes up still frees the touch state, so the next touch counts.
        if (ended) releaseTouch();
        return;
    }
    StageBase* stage = this->stage();

    if (ended) {
        // The touch was already freed, for example by a frog icon or by a pause, so its end must
        // not shoot or flick.
        if (!touchDownFlag) return;
        // Frees only the finger state. The aim flag, isTouching and the pan samples survive it and
        // are read below.
        releaseTouch();
        if (ended->id == 0) {
            const eng::Point p(ended->globalX, ended->globalY);
            const eng::Point sp = unzoom(p) - eng::Point(mainLayer->x, mainLayer->y);
            if (KMouse::onMouseUp(sp.x, sp.y)) {
                // Undoes the pins set when the body was picked up; frogs that have cleared are
                // passed over, as they are there.
                if (stage && world)
                    for (auto& f : stage->frog)
                        if (!f->hasClear) f->removePin(*world);
                if (shotPoint) shotPoint->visible = false;
                return;
            }
            // An aim cannot begin while zoomed, so the raw screen point is passed on.
            if (Manager::onTouchControl) setTargetCircle(false, p);
            if (isTouching) {
                // A pan with too few samples simply stops where it is. Otherwise the two oldest
                // samples kept give the direction and reach of the flick.
                if (pastTouch.size() >= PAST_COUNT) {
                    pastTarget = play::flickTarget(pastTouch[0], pastTouch[1]);
                    isFlick = true;
                }
                pastTouch.clear();
            }
        }
    }

    if (began) {
        // A second finger is ignored until the first has been released.
        if (touchDownFlag) return;
        touchDownFlag = true;
        isFlick = false;
        eng::Point p(began->globalX, began->globalY);
        touchStartPosX = p.x;
        touchStartPosY = p.y;
        touchStartLayerX = mainLayer->x;
        touchStartLayerY = mainLayer->y;
        // During a flight the touch only steers, by its raw screen x. isTouching is not set here,
        // so this touch starts no pan.
        if (isFlying(currentFrogOf(stage))) {
            touchMoveVal = play::steerFor(p.x);
            isMoveTouchDown = true;
            return;
        }
        isTouching = true;
        // The start point is stored unzoomed because moves are unzoomed too. At scale 0.5 a finger
        // that travels 30 pixels thus pans the layer by 60, and the stage stays under the finger.
        if (isZoom) {
            p = unzoom(p);
            touchStartPosX = p.x;
            touchStartPosY = p.y;
        }
        if (began->id == 0) {
            const eng::Point sp = p - eng::Point(mainLayer->x, mainLayer->y);
            // Picking up a body comes before aiming, so a body lying near the frog is dragged and
            // no aim starts.
            if (KMouse::onMouseDown(sp.x, sp.y)) {
                if (stage && world)
                    for (auto& f : stage->frog)
                        if (!f->hasClear) f->setPin(*world);
                placeDragMarker();
                if (arrowPointer) arrowPointer->visible = false;
                return;
            }
            // A press on the zoom button or a frog icon must not pan the camera as well.
            if (stage) {
                bool onControl = isInside(began->target, stage->zoomBtn.get());
                for (auto& icon : stage->changeFrog) onControl = onControl || isInside(began->target, icon.get());
                if (onControl) isTouching = false;
            }
            if (isZoom) return;
            setTargetCircle(true, p);
        }
    }

    // Two fingers moving in the same event are ignored, since there would be no single point to
    // follow.
    if (moved.size() == 1 && touchDownFlag) {
        const eng::Touch* m = moved[0];
        eng::Point p(m->globalX, m->globalY);
        if (isFlying(currentFrogOf(stage))) {
            touchMoveVal = play::steerFor(p.x);
            return;
        }
        p = unzoom(p);
        if (Manager::onTouchControl) {
            targeting(p);
        } else if (isTouching) {
            if (KMouse::isDragging()) {
                const eng::Point sp = p - eng::Point(mainLayer->x, mainLayer->y);
                KMouse::onMouseLoop(sp.x, sp.y);
                placeDragMarker();
                return;
            }
            // The pan is counted from the start of the touch, not from the last move, so clamping
            // at an edge adds up no error. With the layer at -100 and the finger going from 200 to
            // 170, the layer goes to -130.
            eng::Point o(static_cast<float>(touchStartLayerX + (p.x - touchStartPosX)),
                         static_cast<float>(touchStartLayerY + (p.y - touchStartPosY)));
            if (stage) o = play::clampToStage(o, stage->stageWidth, stage->stageHeight);
            mainLayer->x = o.x;
            mainLayer->y = o.y;
            // The test comes before the push, so the list holds up to PAST_COUNT + 1 samples: with
            // a count of 3 it would grow to 4 and then drop the oldest on each move.
            if (pastTouch.size() > PAST_COUNT) pastTouch.erase(pastTouch.begin());
            pastTouch.push_back(o);
        }
    }
}

// Ends whatever the touch was doing without a shot or a flick, however far the frog was pulled.
// Bodies are picked up and aims begun only by finger 0, so for other fingers clearing the pan is
// enough.
void Scene::cancelTouch(const eng::Touch& touch) {
    if (!touchDownFlag) return;
    releaseTouch();
    isTouching = false;
    isFlick = false;
    pastTouch.clear();
    if (touch.id != 0) return;
    if (KMouse::isDragging()) {
        const eng::Point sp = unzoom({touch.globalX, touch.globalY}) - eng::Point(mainLayer->x, mainLayer->y);
        KMouse::onMouseUp(sp.x, sp.y);
        if (StageBase* stage = this->stage(); stage && world)
            for (auto& f : stage->frog)
                if (!f->hasClear) f->removePin(*world);
        if (shotPoint) shotPoint->visible = false;
    }
    if (Manager::onTouchControl) finishAim(false);
}

// Clears the finger and steering values only. Callers that also end a pan must reset isTouching
// and pastTouch themselves.
void Scene::releaseTouch() {
    touchDownFlag = false;
    isMoveTouchDown = false;
    touchMoveVal = 0;
    touchStartPosX = touchStartPosY = 0;
    touchStartLayerX = touchStartLayerY = 0;
}

// Called by pauseFunc() before it swaps the clocks. A dragged body is let go, the frogs are
// unpinned and an aiming frog returns to normal. The finger may still be down, but with
// touchDownFlag cleared its further moves do nothing, even after play resumes.
void Scene::endTouchForPause() {
    StageBase* stage = this->stage();
    if (KMouse::isDragging()) {
        KMouse::onMouseUp(0, 0);
        if (stage && world)
            for (auto& f : stage->frog)
                if (!f->hasClear) f->removePin(*world);
        if (shotPoint) shotPoint->visible = false;
    }
    // Tested before dropAim(), while the flag still tells whether an aim was in progress.
    if (Manager::onTouchControl)
        if (FrogBase* f = currentFrogOf(stage)) f->setNormal();
    dropAim();
    releaseTouch();
    pastTouch.clear();
}

// Takes the pick point from physics units to stage pixels, adds the pan and then applies the zoom
// about (240, 600), the reverse of unzoom(). At scale 0.5 an unzoomed x of 0 is drawn at 120.
void Scene::placeDragMarker() {
    if (!shotPoint) return;
    const double s = isZoom ? zoomScale : 1;
    const double px = KMouse::pickPoint.x * KSManager::SCALE + mainLayer->x;
    const double py = KMouse::pickPoint.y * KSManager::SCALE + mainLayer->y;
    shotPoint->x = static_cast<float>(240 + (px - 240) * s);
    shotPoint->y = static_cast<float>(600 + (py - 600) * s);
    shotPoint->visible = true;
}

// Tells whether the point lies near the current frog, compared in screen pixels; a distance equal
// to the radius counts as outside. The start and the release of an aim use different radii. With
// begin set it also prepares the aim, so it is no plain test.
bool Scene::setFrogTarget(eng::Point p, bool begin) {
    StageBase* stage = this->stage();
    FrogBase* f = currentFrogOf(stage);
    if (!f || f->hasClear || f->isBulletStone()) return false;
    const eng::Point frogOnScreen(f->x + mainLayer->x, f->y + mainLayer->y);
    const double radius = begin ? play::AIM_RADIUS : Manager::CONTROL_RAD;
    if ((p - frogOnScreen).length() >= radius) return false;
    if (begin) {
        // The frog's screen position is kept as the centre from which the circle and the shot
        // marker are placed.
        cameraTargetX = frogOnScreen.x;
        cameraTargetY = frogOnScreen.y;
        stage->changeFrogCallback();
        if (Manager::currentFrog < stage->changeFrog.size()) stage->changeFrog[Manager::currentFrog]->setActive();
        // From here on the touch belongs to the aim, so its moves no longer pan and its end makes
        // no flick.
        isTouching = false;
    }
    return true;
}

void Scene::setTargetCircle(bool begin, eng::Point p) {
    StageBase* stage = this->stage();
    if (begin) {
        if (isPause || isClear || !setFrogTarget(p, true)) return;
        Manager::onTouchControl = true;
        for (auto* image : {circle.get(), shotPoint.get()}) {
            if (!image) continue;
            image->visible = true;
            image->x = static_cast<float>(cameraTargetX);
            image->y = static_cast<float>(cameraTargetY);
        }
        if (arrowPointer) arrowPointer->visible = true;
        arrowLayer->visible = true;
        // Draws the forecast at once instead of waiting for the first move. A pull still shorter
        // than CONTROL_RAD hides the shot marker and the arrow pointer shown just above.
        targeting(p);
        if (stage && stage->shotBlackLayer) stage->shotBlackLayer->visible = true;
        // The main clock stands still for the whole aim while the arrow clock runs. finishAim()
        // and cancelAim() swap them back, so an aim must end through one of these paths.
        Manager::enableJuggler(Manager::JUGGLER_ARROW);
        Manager::disableJuggler(Manager::JUGGLER_MAIN);
        return;
    }
    if (!Manager::onTouchControl) return;
    finishAim(!setFrogTarget(p, false));  // a release near the frog cancels
}

// A shot is only requested here, through Manager::shot. Its power and angle are the ones the last
// targeting() stored.
void Scene::finishAim(bool shoot) {
    StageBase* stage = this->stage();
    Manager::onTouchControl = false;
    if (stage && stage->shotBlackLayer) stage->shotBlackLayer->visible = false;
    if (shoot) {
        Manager::shot = true;
        if (stage) stage->addShotCount();
    } else if (FrogBase* f = currentFrogOf(stage)) {
        f->setNormal();
    }
    for (auto* image : {circle.get(), shotPoint.get()})
        if (image) image->visible = false;
    arrowLayer->visible = false;
    Manager::disableJuggler(Manager::JUGGLER_ARROW);
    Manager::enableJuggler(Manager::JUGGLER_MAIN);
}

void Scene::targeting(eng::Point p) {
    FrogBase* f = currentFrogOf(stage());
    if (!f) return;
    // The pull runs from the frog to the finger in stage pixels: with the layer at -100, the frog
    // at 300 and the finger at 150, x is 150 + 100 - 300 = -50.
    const eng::Point pull = p - eng::Point(mainLayer->x, mainLayer->y) - eng::Point(f->x, f->y);
    const play::Aim aim = play::aimFromPull(pull, Manager::MAX_POWER_LENGTH);
    Manager::powerLength = aim.power;
    Manager::shotRad = aim.rad;
    shotForecast();
}

// Fires a fake frog in the separate fake world and records its path, so the real world is not
// stepped. It runs anew for each move of the finger, which makes its cost grow with
// processAimCount.
void Scene::shotForecast() {
    StageBase* stage = this->stage();
    FrogBase* f = currentFrogOf(stage);
    // Copied on every forecast, because the path is right only under the gravity the real world
    // has now.
    if (fakeWorld && world) fakeWorld->setGravity(world->gravityX(), world->gravityY());
    if (Manager::powerLength < Manager::CONTROL_RAD) {
        if (shotPoint) shotPoint->visible = false;
        if (aShape) aShape->visible = false;
        if (arrowPointer) arrowPointer->visible = false;
        return;
    }
    for (auto* o : {static_cast<eng::DisplayObject*>(shotPoint.get()), static_cast<eng::DisplayObject*>(aShape.get()),
                    static_cast<eng::DisplayObject*>(arrowPointer.get()), static_cast<eng::DisplayObject*>(circle.get())})
        if (o) o->visible = true;
    if (shotPoint) {
        // The marker lies opposite to the shot, as on a slingshot: with shotRad 0 and a power
        // length of 50 it is drawn 50 pixels to the left of the frog.
        shotPoint->x = static_cast<float>(cameraTargetX + std::cos(Manager::shotRad - play::PI) * Manager::powerLength);
        shotPoint->y = static_cast<float>(cameraTargetY + std::sin(Manager::shotRad - play::PI) * Manager::powerLength);
    }
    fakePos.clear();
    if (!f || !fakeWorld || !f->hasBody()) return;
    // The last fake frog leaves the fake world before its owner is replaced, so that old forecasts
    // do not pile up in it.
    if (fakeFrog) fakeFrog->destroy(*fakeWorld);
    fakeFrog = std::make_unique<FakeFrog>();
    const eng::Point at = f->getPosition();
    fakeFrog->init(*fakeWorld, at.x, at.y, f->body.getAngle());
    fakeFrog->setBulletStone(std::cos(Manager::shotRad) * Manager::getPower(),
                             std::sin(Manager::shotRad) * Manager::getPower());
    f->setAngry();
    // This first step is not recorded. A forecast thus takes processAimCount + 1 steps and yields
    // processAimCount points.
    fakeWorld->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
    ++forecastSteps;
    for (unsigned i = 0; i < Manager::processAimCount; ++i) {
        fakeWorld->step(Manager::stepTime, Manager::iteration, Manager::posIteration);
        ++forecastSteps;
        const b2Vec2 pos = fakeFrog->body.getPosition();
        // arrowLayer is not a child of mainLayer and does not move with the pan, so the offset is
        // added to each point.
        fakePos.emplace_back(pos.x + mainLayer->x, pos.y + mainLayer->y);
    }
    if (arrowPointer && !fakePos.empty()) {
        arrowPointer->x = fakePos.back().x;
        arrowPointer->y = fakePos.back().y;
        arrowPointer->rotation = static_cast<float>(play::pointerRotation(fakePos));
    }
    if (aShape) {
        aShape->alpha = 1;
        eng::Graphics& g = aShape->graphics();
        g.clear();
        for (const play::BandSegment& seg : play::forecastBand(fakePos)) {
            g.lineStyle(std::nanf(""));
            g.beginFill(fillColor, static_cast<float>(seg.alpha));
            // The corners go round the outline in the order a, b, d, c. Only the long sides a-b
            // and d-c are stroked below, which keeps cross lines out of the band where segments
            // meet.
            g.drawPolygon({seg.a, seg.b, seg.d, seg.c});
            g.endFill();
            g.lineStyle(static_cast<float>(lineWidth), color, 1);
            g.moveTo(seg.a.x, seg.a.y);
            g.lineTo(seg.b.x, seg.b.y);
            g.moveTo(seg.d.x, seg.d.y);
            g.lineTo(seg.c.x, seg.c.y);
            g.lineStyle(std::nanf(""));
        }
    }
    arrowLayer->visible = true;
}

// In play the key pauses; pressed again while paused it opens the quit dialog, and with the dialog
// already open it does nothing.
void Scene::onBackKey() {
    if (isPause) {
        if (quitDialog) return;
        auto dialog = std::make_shared<QuitDialog>();
        // The dialog is given this callback, so a shared pointer in it could keep the dialog alive
        // through itself.
        std::weak_ptr<QuitDialog> weak = dialog;
        dialog->make([this, weak] {
            if (auto d = weak.lock()) {
                d->destroy();
                if (quitDialog == d) quitDialog.reset();
            }
        });
        // Above everything the scene shows: the loading cover, the pause
        // panel and the settings panel.
        quitDialog = dialog;
        addChild(dialog);
        return;
    }
    pauseFunc();
}

// Asks the quit dialog first, with the point converted into its own coordinates. Points that miss
// it go through the normal search of the scene.
eng::DisplayObject* Scene::hitTest(const eng::Point& local) {
    if (visible && quitDialog && quitDialog->parent() == this) {
        const eng::Point p = quitDialog->transformationMatrix().inverted().transform(local);
        if (eng::DisplayObject* hit = quitDialog->hitTest(p)) return hit;
    }
    return SceneBase::hitTest(local);
}

void Scene::takeIconEnds() {
    // A frog icon stops the end of the touch it takes, so the scene frees its
    // touch state there.
    std::function<void()> stageCallback = ChangeFrog::callback;
    // Wraps the callback already set, which runs first. Call this after the stage has set its own,
    // since a later assignment would drop the wrapper and leave touchDownFlag true, blocking the
    // next touch.
    ChangeFrog::callback = [this, stageCallback] {
        if (stageCallback) stageCallback();
        releaseTouch();
    };
}
