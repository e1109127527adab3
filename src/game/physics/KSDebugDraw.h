#pragma once
// Box2D's debug drawing onto a vector shape of the display list: outlines one
// pixel thick at full alpha, translucent fills, at `scale` pixels per metre.
// The shape is added to the given container; each redraw (begin, Box2D's
// drawing calls, end) replaces the previous picture.

#include <memory>

#include <box2d/box2d.h>

namespace eng {
class Shape;
class Sprite;
}  // namespace eng

class KSDebugDraw : public b2Draw {
public:
    static constexpr float LINE_THICKNESS = 1;  // pixels
    static constexpr float LINE_ALPHA = 1;
    static constexpr float FILL_ALPHA = 0.3f;

    KSDebugDraw(eng::Sprite& container, double scale);
    ~KSDebugDraw() override;

    // Empties the picture before Box2D draws the world again.
    void begin();
    void end() {}
    const eng::Shape& shape() const { return *shape_; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    void polygon(const b2Vec2* vertices, int32 count, const b2Color& color, bool fill);
    void circle(const b2Vec2& center, float radius, const b2Color& color, bool fill);
    void segment(const b2Vec2& p1, const b2Vec2& p2, std::uint32_t rgb);

    std::shared_ptr<eng::Shape> shape_;
    float scale_;
};
