#pragma once
// A material: friction, density (kg per square metre) and restitution. A new
// record holds the game's default material.

class FixData {
public:
    double friction = 0.8;
    double density = 1;
    double restitution = 0.1;

    FixData clone() const { return *this; }
};
