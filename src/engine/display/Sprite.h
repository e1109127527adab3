#pragma once
// A container: draws its children in order (later ones on top), with an
// optional clip rectangle in its own space.

#include <optional>

#include "engine/display/DisplayObject.h"

namespace eng {

class Sprite : public DisplayObject {
public:
    Sprite() = default;
    ~Sprite() override;

    DisplayObject* addChild(const DisplayObjectPtr& child);
    // Adds at `index` (0 = bottom); a child that is already here moves.
    DisplayObject* addChildAt(const DisplayObjectPtr& child, int index);
    void removeChild(DisplayObject* child, bool dispose = false);
    void removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr childPtr(int index) const;
    DisplayObject* getChildByName(const std::string& childName) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    bool contains(const DisplayObject* child) const { return isOrContains(child); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // Clip rectangle in this sprite's own space; children are drawn only inside
    // it (as an axis-aligned rectangle on screen) and touched only inside it.
    std::optional<Rectangle> clipRect;

    void dispose() override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(RenderContext& ctx, const Matrix& toDevice, float parentAlpha) override;

private:
    void notifyAdded(DisplayObject* child);
    void notifyRemoved(DisplayObject* child);

    std::vector<DisplayObjectPtr> children_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
