/*
 * Keeps an ordered list of shared children and carries bounds, touches, drawing and disposal down
 * to them. The list order is the depth order: drawing walks it forwards and hit testing backwards.
 * Adding sends events after the child is linked in, removing sends them before it is unlinked, so
 * listeners find the child attached in both cases. Those listeners may change the tree, which is
 * why several methods hold their own references or copies.
 */
#include "engine/display/Sprite.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace eng {

namespace {
// Tells `object` and everything below it that it has joined or left the stage.
void broadcast(DisplayObject* object, const char* type) {
    Event e(type);
    object->dispatchEvent(e);
    if (auto* s = dynamic_cast<Sprite*>(object)) {
        auto children = s->children();  // a listener may change the list
        for (auto& c : children) broadcast(c.get(), type);
    }
}
}  // namespace

Sprite::~Sprite() {
    // Children that are also owned elsewhere outlive the sprite and must not keep a dangling
    // parent pointer.
    for (auto& c : children_) c->setParent(nullptr);
}

DisplayObject* Sprite::addChild(const DisplayObjectPtr& child) { return addChildAt(child, numChildren()); }

DisplayObject* Sprite::addChildAt(const DisplayObjectPtr& child, int index) {
    if (!child || child.get() == this) return child.get();
    // The parameter is a reference and may refer to a slot in the old parent's list, which the
    // removal below changes; this copy keeps the child alive and reachable.
    DisplayObjectPtr keep = child;
    if (child->parent_ == this) {
        // A child already here only changes depth, so no events are sent.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child.get();
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // Clamped only now, because listeners run by the removal above may have changed this list.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    keep->setParent(this);
    notifyAdded(keep.get());
    return keep.get();
}

void Sprite::notifyAdded(DisplayObject* child) {
    Event added(EventType::ADDED);
    child->dispatchEvent(added);
    // ADDED goes to the child alone, the stage event to its whole subtree, and only if this sprite
    // is itself on a stage.
    if (stage()) broadcast(child, EventType::ADDED_TO_STAGE);
}

void Sprite::notifyRemoved(DisplayObject* child) {
    Event removed(EventType::REMOVED);
    child->dispatchEvent(removed);
    if (stage()) broadcast(child, EventType::REMOVED_FROM_STAGE);
}

void Sprite::removeChild(DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    if (index >= 0) removeChildAt(index, dispose);
}

void Sprite::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return;
    // This reference keeps the child alive through its listeners, the erase and the optional
    // dispose.
    DisplayObjectPtr child = children_[index];
    notifyRemoved(child.get());
    // A listener may have moved things around: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->setParent(nullptr);
    if (dispose) child->dispose();
}

void Sprite::removeChildren(bool dispose) {
    while (!children_.empty()) removeChildAt(numChildren() - 1, dispose);
}

DisplayObject* Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObjectPtr Sprite::childPtr(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObject* Sprite::getChildByName(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// The index counts in the list without the child: moving A to 2 in A, B, C gives B, C, A. Larger
// values clamp to the end, and an object that is not a child is ignored.
void Sprite::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) return;
    DisplayObjectPtr keep = children_[old];
    children_.erase(children_.begin() + old);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

void Sprite::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia >= 0 && ib >= 0) swapChildrenAt(ia, ib);
}

void Sprite::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
    std::swap(children_[a], children_[b]);
}

void Sprite::dispose() {
    // Iterates over a copy, so a child's dispose may change the list. The children stay attached.
    auto children = children_;
    for (auto& c : children) c->dispose();
    DisplayObject::dispose();
}

Rectangle Sprite::getBounds(const DisplayObject* targetSpace) const {
    Rectangle result;
    bool any = false;
    for (auto& c : children_) {
        Rectangle b = c->getBounds(targetSpace);
        // The first child's bounds start the union; starting from the empty rectangle would pull
        // the origin into it. Hidden children count too.
        if (!any) {
            result = b;
            any = true;
        } else {
            float l = std::min(result.x, b.x), t = std::min(result.y, b.y);
            float r = std::max(result.right(), b.right()), btm = std::max(result.bottom(), b.bottom());
            result = {l, t, r - l, btm - t};
        }
    }
    // With no children the result is an empty rectangle at the sprite's own origin, expressed in
    // the target space.
    if (!any) {
        Point p = getTransformationMatrix(targetSpace).transform(0, 0);
        return {p.x, p.y, 0, 0};
    }
    if (clipRect) {
        result = result.intersection(getTransformationMatrix(targetSpace).transformBounds(*clipRect));
    }
    return result;
}

DisplayObject* Sprite::hitTest(const Point& local) {
    if (!visible || !touchable) return nullptr;
    if (clipRect && !clipRect->contains(local.x, local.y)) return nullptr;
    // The topmost child is asked first, and the first hit wins. A point in a gap between children
    // gives null, so a plain sprite does not become the target itself.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        // The child's matrix maps its space to this one, so the inverse takes the point into the
        // child.
        Point p = c->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void Sprite::render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) {
    const float a = parentAlpha * alpha;
    if (clipRect) {
        const Rectangle& c = *clipRect;
        // A negative scale swaps the corners, so min and abs keep the position and size of the
        // clip valid.
        Point p0 = toDevice.transform(c.x, c.y), p1 = toDevice.transform(c.right(), c.bottom());
        ctx.renderer.pushClip({std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
                               std::abs(p1.y - p0.y)});
    }
    for (auto& c : children_) {
        // Skips children that would show nothing. A zero scale would flatten the child to no area.
        if (!c->visible || c->alpha <= 0 || c->scaleX == 0 || c->scaleY == 0) continue;
        c->render(ctx, c->transformationMatrix().concat(toDevice), a);
    }
    // Must match the push above, or the clip would apply to whatever is drawn next.
    if (clipRect) ctx.renderer.popClip();
}

}  // namespace eng
