/*
 * Turns the shapes, joints and other marks that Box2D reports into vector graphics on one shared
 * shape, which the constructor adds to the container. Box2D's drawing calls arrive in metres;
 * polygon, circle and segment multiply them by scale_ and set their own line style, so no call
 * depends on the style the last one left. Drawing only adds to the picture, so begin has to run
 * before each redraw or the old frames pile up.
 */
#include "physics/KSDebugDraw.h"

#include <algorithm>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"

namespace {

std::uint32_t rgbOf(const b2Color& c) {
    // The clamp keeps a channel within its own eight bits, so it cannot spill into its neighbour.
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128, and the colour (1, 0.5, 0) gives
    // 0xFF8000.
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace

KSDebugDraw::KSDebugDraw(eng::Sprite& container, double scale)
    : shape_(std::make_shared<eng::Shape>()), scale_(static_cast<float>(scale)) {
    shape_->touchable = false;
    container.addChild(shape_);
}

KSDebugDraw::~KSDebugDraw() = default;

void KSDebugDraw::begin() { shape_->graphics().clear(); }

void KSDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    polygon(vertices, vertexCount, color, false);
}

void KSDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    polygon(vertices, vertexCount, color, true);
}

void KSDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    circle(center, radius, color, false);
}

void KSDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    circle(center, radius, color, true);
    // Box2D passes a unit axis, so the line ends on the rim.
    segment(center, center + radius * axis, rgbOf(color));  // shows the turn
}

void KSDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    segment(p1, p2, rgbOf(color));
}

void KSDebugDraw::DrawTransform(const b2Transform& xf) {
    // At 100 pixels per metre each arm is 40 pixels long, red for x and green for y.
    constexpr float axis = 0.4f;  // metres
    segment(xf.p, xf.p + axis * xf.q.GetXAxis(), 0xFF0000);
    segment(xf.p, xf.p + axis * xf.q.GetYAxis(), 0x00FF00);
}

void KSDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    eng::Graphics& g = shape_->graphics();
    g.lineStyle();
    g.beginFill(rgbOf(color), LINE_ALPHA);
    // Half the size is taken off after scaling, which centres the square and keeps it equally
    // large at every scale: x = 2 m, scale 100 and size 6 give a left edge at 197.
    g.drawRect(p.x * scale_ - size / 2, p.y * scale_ - size / 2, size, size);  // size in pixels
    g.endFill();
}

void KSDebugDraw::polygon(const b2Vec2* vertices, int32 count, const b2Color& color, bool fill) {
    std::vector<eng::Point> points;
    // A negative count cast straight to size_t would ask for a huge reservation; as zero it
    // matches the loop, which then adds no point.
    points.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32 i = 0; i < count; ++i) points.emplace_back(vertices[i].x * scale_, vertices[i].y * scale_);
    eng::Graphics& g = shape_->graphics();
    g.lineStyle(LINE_THICKNESS, rgbOf(color), LINE_ALPHA);
    if (fill) g.beginFill(rgbOf(color), FILL_ALPHA);
    g.drawPolygon(points);
    if (fill) g.endFill();
}

void KSDebugDraw::circle(const b2Vec2& center, float radius, const b2Color& color, bool fill) {
    eng::Graphics& g = shape_->graphics();
    g.lineStyle(LINE_THICKNESS, rgbOf(color), LINE_ALPHA);
    if (fill) g.beginFill(rgbOf(color), FILL_ALPHA);
    g.drawCircle(center.x * scale_, center.y * scale_, radius * scale_);
    if (fill) g.endFill();
}

void KSDebugDraw::segment(const b2Vec2& p1, const b2Vec2& p2, std::uint32_t rgb) {
    eng::Graphics& g = shape_->graphics();
    g.lineStyle(LINE_THICKNESS, rgb, LINE_ALPHA);
    g.moveTo(p1.x * scale_, p1.y * scale_);
    g.lineTo(p2.x * scale_, p2.y * scale_);
}
