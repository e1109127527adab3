/*
 * The base of the display tree: transforms between coordinate spaces, bounds, hit tests and event
 * dispatch. Coordinate work climbs the parent_ links, composing each object's matrix on the way.
 * Bubbling events climb the same links, running listeners from the target up to the root. Objects
 * with an ENTER_FRAME listener are also registered with Stage, so every change to the listener
 * list must keep that registration in step.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>

#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace eng {

namespace {
// One counter serves all objects, so an id from one object matches no listener on another.
DisplayObject::ListenerId nextListenerId = 1;
}  // namespace

DisplayObject::~DisplayObject() {
    Juggler::forgetTargetEverywhere(this);
    // Stage was given this raw pointer when the listener was added, so it has to be withdrawn
    // before the object goes.
    if (hasEventListener(EventType::ENTER_FRAME)) Stage::unregisterEnterFrame(this);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // Null when the topmost ancestor is not a Stage, as in a tree not yet attached.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) parent_->removeChild(this, dispose);
    else if (dispose) this->dispose();
}

// Drops listeners and juggler entries but does not detach the object from its parent.
void DisplayObject::dispose() {
    removeEventListeners();
    Juggler::forgetTargetEverywhere(this);
}

// The order matters: pivot to the origin, scale, rotate, then move to (x, y), so the pivot point
// lands exactly there. With pivotX 10, scaleX 2 and x 100, unrotated, local x 10 maps to 100 and
// 15 to 110.
Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    if (pivotX != 0 || pivotY != 0) m.translate(-pivotX, -pivotY);
    if (scaleX != 1 || scaleY != 1) m.scale(scaleX, scaleY);
    if (rotation != 0) m.rotate(rotation);
    m.translate(x, y);
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return Matrix();
    // Climb to the target space if it is an ancestor, else to the root.
    Matrix toAncestor;
    const DisplayObject* o = this;
    while (o && o != targetSpace) {
        // concat applies the left matrix first, so the nearest object's transform acts before its
        // ancestors'.
        toAncestor = toAncestor.concat(o->transformationMatrix());
        o = o->parent_;
    }
    if (o == targetSpace) return toAncestor;  // also covers targetSpace == nullptr (root space)
    // Not an ancestor: go through the common root.
    Matrix targetToRoot = targetSpace->getTransformationMatrix(nullptr);
    // Up to the root from here, then back down into the target space through the inverse.
    return toAncestor.concat(targetToRoot.inverted());
}

Rectangle DisplayObject::bounds() const {
    // Measured in the parent's space; an object without a parent is measured in its own.
    return getBounds(parent_ ? static_cast<const DisplayObject*>(parent_) : this);
}

float DisplayObject::width() const { return bounds().width; }
float DisplayObject::height() const { return bounds().height; }

void DisplayObject::setWidth(float w) {
    float current = width();
    // Multiplies the present scale by the ratio wanted: width 50 at scaleX 0.5 set to 100 gives
    // scaleX 1. A zero width has no such ratio and is left alone.
    if (current != 0) scaleX *= w / current;
}

void DisplayObject::setHeight(float h) {
    float current = height();
    if (current != 0) scaleY *= h / current;
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(const Point& local) {
    if (!visible || !touchable) return nullptr;
    // contains() leaves out the right and bottom edges, so objects side by side do not both claim
    // a shared edge.
    return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

bool DisplayObject::isOrContains(const DisplayObject* other) const {
    // Climbs from `other`, which is cheaper than searching the subtree; null gives false.
    for (const DisplayObject* o = other; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

DisplayObject::ListenerId DisplayObject::addEventListener(const std::string& type, Listener fn) {
    // Has to be checked before the new entry is added, or it would find itself and Stage would not
    // be told.
    const bool firstEnterFrame = type == EventType::ENTER_FRAME && !hasEventListener(type);
    ListenerId id = nextListenerId++;
    listeners_.push_back({type, id, std::move(fn)});
    if (firstEnterFrame) Stage::registerEnterFrame(this);
    return id;
}

void DisplayObject::removeEventListener(const std::string& type, ListenerId id) {
    const bool hadEnterFrame = hasEventListener(EventType::ENTER_FRAME);
    // Type and id must both match; otherwise nothing is removed.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Entry& e) { return e.type == type && e.id == id; }),
                     listeners_.end());
    if (hadEnterFrame && !hasEventListener(EventType::ENTER_FRAME)) Stage::unregisterEnterFrame(this);
}

void DisplayObject::removeEventListeners(const std::string& type) {
    const bool hadEnterFrame = hasEventListener(EventType::ENTER_FRAME);
    // An empty type removes listeners of every type.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Entry& e) { return type.empty() || e.type == type; }),
                     listeners_.end());
    if (hadEnterFrame && !hasEventListener(EventType::ENTER_FRAME)) Stage::unregisterEnterFrame(this);
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

void DisplayObject::invokeListeners(Event& event) {
    // Listeners may add or remove listeners (or dispose this object) while they run.
    std::vector<ListenerId> ids;
    // Takes ids rather than iterators, which changes to the list would invalidate. A listener
    // added during the run waits for the next dispatch, and one removed before its turn is
    // skipped.
    for (const Entry& e : listeners_)
        if (e.type == event.type()) ids.push_back(e.id);
    if (ids.empty()) return;
    // Holds the object until the loop ends, as a listener may drop the last other reference. It is
    // null, and protects nothing, when no shared_ptr owns the object.
    auto keepAlive = weak_from_this().lock();
    event.currentTarget_ = this;
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) continue;
        Listener fn = it->fn;  // the entry may go while it runs
        fn(event);
        // An immediate stop also skips the remaining listeners of this object; an ordinary stop is
        // checked between objects in dispatchEvent.
        if (event.isStoppedImmediately()) break;
    }
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target_ = this;
    if (!event.bubbles()) {
        invokeListeners(event);
        return;
    }
    // The chain is fixed before any listener runs; keep its members alive.
    std::vector<std::shared_ptr<DisplayObject>> alive;
    std::vector<DisplayObject*> chain;
    for (DisplayObject* o = this; o; o = o->parent_) {
        chain.push_back(o);
        // Objects not owned by a shared_ptr still join the chain but cannot be kept alive here.
        if (auto p = o->weak_from_this().lock()) alive.push_back(std::move(p));
    }
    for (DisplayObject* o : chain) {
        o->invokeListeners(event);
        // The object's other listeners have already run by now; only its ancestors are skipped.
        if (event.isStopped()) break;
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles) {
    // The event lives on the stack, so listeners must not keep a pointer to it.
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace eng
