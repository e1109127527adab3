#pragma once
// A placement of a gimmick: position and sizes in pixels, rotation in degrees,
// scales as factors.

class ObjectData {
public:
    double x = 0, y = 0;
    double rotate = 0;  // degrees
    double scaleX = 1, scaleY = 1;
    double width = 1, height = 1;
    double radius = 1;

    void setPosition(double px, double py);
    void setScale(double sx, double sy);
    void setRotate(double degrees) { rotate = degrees; }
    // Stores the angle, given in radians, as degrees.
    void setAngle(double radians);
    void setSize(double w, double h);
    // A record with every value of this one, the radius included.
    ObjectData clone() const { return *this; }
};
