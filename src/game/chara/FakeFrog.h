#pragma once
// The frog's invisible copy that the shot forecast steps in the preview
// world: the frog's own flying bodies (the same boxes, material, damping and
// joint), so that it flies the path the frog will fly in an open stage.

#include "engine/core/Geometry.h"
#include "physics/KSBox.h"
#include "physics/KSRef.h"

class KSWorld;

class FakeFrog {
public:
    FakeFrog();

    KSBox body;
    KSBox bottomBody;
    KSJointRef bottomJoint;

    // Builds the bodies at (x, y) pixels, turned by `angle` radians.
    void init(KSWorld& world, double x, double y, double angle);
    // Stops the copy and gives it the shot impulse (vx, vy) x Manager::impulseVal.
    void setBulletStone(double vx, double vy);
    void SetLinearVelocity(const eng::Point& v);    // m/s
    void SetAngularVelocity(double w);              // rad/s
    void ApplyForce(const eng::Point& force);       // N, at the world centre
    void ApplyImpulse(const eng::Point& impulse);   // N s, at the world centre
    void destroy(KSWorld& world);
};
