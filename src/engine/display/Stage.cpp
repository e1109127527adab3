/*
 * Runs a stage's frames and touches. Each frame advances the juggler, then sends ENTER_FRAME from
 * one list that all stages share, so a broadcast picks out the objects on its own stage. A touch
 * keeps the target found when it began, held weakly in touches_ until the touch ends or is
 * cancelled.
 */
#include "engine/display/Stage.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<DisplayObject*>& enterFrameObjects() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<DisplayObject*>;
    return *list;
}
}  // namespace

Stage::Stage(float width, float height, std::uint32_t c)
    : color(c), width_(width), height_(height), juggler_(std::make_shared<Juggler>()) {}

Stage::~Stage() { removeChildren(); }

void Stage::registerEnterFrame(DisplayObject* object) {
    auto& list = enterFrameObjects();
    if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

void Stage::unregisterEnterFrame(DisplayObject* object) {
    auto& list = enterFrameObjects();
    // Null the slot so that a broadcast in progress skips it safely.
    std::replace(list.begin(), list.end(), object, static_cast<DisplayObject*>(nullptr));
}

void Stage::advanceTime(double seconds) {
    juggler_->advanceTime(seconds);
    auto& list = enterFrameObjects();
    // The count is fixed before the first event: an object that a handler registers goes to the
    // end and waits for the next frame. Indexes, unlike iterators, stay good when the list grows.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        DisplayObject* o = list[i];
        if (!o || o->stage() != this) continue;
        Event e(EventType::ENTER_FRAME);
        o->dispatchEvent(e);
    }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

DisplayObject* Stage::hitTest(const Point& local) {
    if (!visible || !touchable) return nullptr;
    if (DisplayObject* hit = Sprite::hitTest(local)) return hit;
    return (local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_) ? this : nullptr;
}

void Stage::cancelTouches() {
    // Copied first, as processTouch erases from touches_, which would break a loop over the map
    // itself.
    std::vector<std::pair<int, Point>> open;
    for (const auto& [id, at] : touches_) open.emplace_back(id, Point(at.touch.globalX, at.touch.globalY));
    // A handler may start or end touches meanwhile: each is looked up afresh.
    for (const auto& [id, p] : open) processTouch(id, TouchPhase::Cancelled, p.x, p.y);
}

void Stage::processTouch(int id, TouchPhase phase, float px, float py) {
    auto it = touches_.find(id);
    if (phase == TouchPhase::Began || it == touches_.end()) {
        if (phase != TouchPhase::Began) return;  // a move or end with no begin: ignore
        // Began with an id still in use starts afresh: the old entry is replaced and gets no
        // event.
        ActiveTouch at;
        at.touch.id = id;
        at.touch.previousGlobalX = px;
        at.touch.previousGlobalY = py;
        DisplayObject* target = hitTest({px, py});
        at.rawTarget = target;
        if (target) at.target = target->weak_from_this();
        it = touches_.insert_or_assign(id, at).first;
    }
    ActiveTouch& at = it->second;
    if (phase != TouchPhase::Began) {
        at.touch.previousGlobalX = at.touch.globalX;
        at.touch.previousGlobalY = at.touch.globalY;
    }
    at.touch.globalX = px;
    at.touch.globalY = py;
    at.touch.phase = phase;
    // The target may have been destroyed or taken off the stage meanwhile.
    std::shared_ptr<DisplayObject> target = at.target.lock();
    // rawTarget is only compared, never followed, since it may dangle. It lets the stage be a
    // target even when no shared_ptr owns it and the weak pointer is empty.
    DisplayObject* raw = target ? target.get() : (at.rawTarget == this ? this : nullptr);
    if (raw && raw->stage() != this) raw = nullptr;
    at.touch.target = raw;
    // Copied, and the entry erased, before the dispatch: a handler may call processTouch again and
    // remove what `at` refers to.
    Touch touch = at.touch;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(it);
    if (!raw) return;
    TouchEvent event({touch});
    raw->dispatchEvent(event);
}

}  // namespace eng
