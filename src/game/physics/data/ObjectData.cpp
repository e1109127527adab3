/*
 * Stores placement values exactly as given, except angles in radians, which KSManager turns into
 * degrees before they reach rotate.
 */
#include "physics/data/ObjectData.h"

#include "physics/KSManager.h"

void ObjectData::setPosition(double px, double py) {
    x = px;
    y = py;
}

void ObjectData::setScale(double sx, double sy) {
    scaleX = sx;
    scaleY = sy;
}

void ObjectData::setAngle(double radians) { rotate = KSManager::getRotateFromRadian(radians); }

void ObjectData::setSize(double w, double h) {
    width = w;
    height = h;
}
