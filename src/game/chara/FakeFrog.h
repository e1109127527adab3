#pragma once
// The frog's invisible copy that the shot forecast steps in the preview
// world: a main box of the frog's material and a loose bottom box.

#include "engine/core/Geometry.h"
#include "physics/KSBox.h"

class KSWorld;

class FakeFrog {
public:
    FakeFrog();

    KSBox body;
    KSBox bottomBody;

    // Builds the two bodies at (x, y) pixels, the main one turned by `angle` radians.
    void init(KSWorld& world, double x, double y, double angle);
    // Stops the copy and gives it the shot impulse (vx, vy) x Manager::impulseVal.
    void setBulletStone(double vx, double vy);
    void SetLinearVelocity(const eng::Point& v);    // m/s
    void SetAngularVelocity(double w);              // rad/s
    void ApplyForce(const eng::Point& force);       // N, at the world centre
    void ApplyImpulse(const eng::Point& impulse);   // N s, at the world centre
    void destroy(KSWorld& world);
};
