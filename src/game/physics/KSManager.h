#pragma once
// Unit conversions of the physics layer: game code works in pixels and
// degrees, Box2D in metres and radians, 100 pixels to the metre, y down (a
// positive angle turns clockwise on the screen). Also the layer's one voice for
// input it refuses to hand to Box2D (whose asserts would end the process).

#include <box2d/box2d.h>

class KSManager {
public:
    KSManager() = delete;

    static constexpr double SCALE = 100;  // pixels per metre

    // The body's origin plus (dx, dy) pixels, in metres.
    static b2Vec2 getVec(const b2Body* body, double dx = 0, double dy = 0);
    // The same with the pixel offset as a vector.
    static b2Vec2 getVec2(const b2Body* body, const b2Vec2& offset);
    // (x, y) pixels in metres.
    static b2Vec2 getScaleVec(double x, double y);
    static double getRotateFromRadian(double radians);
    static double getRadianFromRotate(double degrees);

    // Logs a refused request on stderr (what was asked and why nothing was
    // done) and counts it.
    static void refuse(const char* what);
    static unsigned refusalCount() { return refusals; }

private:
    static inline unsigned refusals = 0;
};
