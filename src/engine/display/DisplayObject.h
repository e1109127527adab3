#pragma once
// The base of everything on the display list: a transform (position, pivot,
// scale, rotation in radians), alpha, visibility, touchability, a name, an
// optional filter, and event listeners. Containers hold their children by
// shared pointer; a child knows its parent by plain pointer.
//
// Disposing (or destroying) an object drops its event listeners and every
// tween and delayed call that targets it, from every animation clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/display/Event.h"
#include "engine/display/Filter.h"
#include "engine/render/Renderer.h"

namespace eng {

class Sprite;
class Stage;

// What a display object needs while it draws: the renderer and, for filters,
// nothing else yet.
struct RenderContext {
    Renderer& renderer;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    DisplayObject() = default;
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Transform, in the parent's space. Rotation in radians, clockwise on screen.
    float x = 0, y = 0;
    float pivotX = 0, pivotY = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float alpha = 1;
    bool visible = true;
    bool touchable = true;
    BlendMode blendMode = BlendMode::Normal;
    std::string name;
    FilterPtr filter;

    void setScale(float s) { scaleX = scaleY = s; }
    void setPosition(float px, float py) { x = px; y = py; }

    Sprite* parent() const { return parent_; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    DisplayObject* root();
    void removeFromParent(bool dispose = false);
    // Drops listeners and animations; containers dispose their children too.
    virtual void dispose();

    // Local to parent.
    Matrix transformationMatrix() const;
    // Local to the space of `targetSpace` (nullptr: the root of this object's tree).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in the space of `targetSpace` (nullptr: the root's space).
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
    // Bounds in the parent's space (own space when there is no parent).
    Rectangle bounds() const;
    float width() const;
    float height() const;
    // Scales the object so that its bounds in the parent get this size.
    void setWidth(float w);
    void setHeight(float h);

    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The top-most visible, touchable object under `local` (in this object's
    // space), or nullptr. Containers that are not touchable hide their subtree.
    virtual DisplayObject* hitTest(const Point& local);

    // Draws this object; `toDevice` maps local space to device pixels.
    virtual void render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) = 0;

    // Events.
    ListenerId addEventListener(const std::string& type, Listener fn);
    void removeEventListener(const std::string& type, ListenerId id);
    // Removes the listeners of `type`, or all listeners when `type` is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;
    // Runs the listeners of this object and, for a bubbling event, of its parents.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false);

protected:
    friend class Sprite;
    friend class Stage;
    // Runs only this object's listeners for `event`.
    void invokeListeners(Event& event);
    void setParent(Sprite* p) { parent_ = p; }
    bool isOrContains(const DisplayObject* other) const;

    Sprite* parent_ = nullptr;

private:
    struct Entry {
        std::string type;
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace eng
