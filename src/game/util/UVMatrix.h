#pragma once
// The texture matrix of tiled bitmap fills (terrain, shuttle bars): one shared
// matrix whose translation is where the fill's starting point falls in the
// tile, as fractions (0..1) of the tile's width and height.

#include "engine/core/Geometry.h"

class UVMatrix {
public:
    UVMatrix() = delete;

    static inline eng::Matrix mat;
    static inline double bmdWidth = 1;   // tile width, pixels
    static inline double bmdHeight = 1;  // tile height, pixels

    static void setBitmapSize(double width, double height);
    // The matrix for a fill whose shape starts at stage point (x, y); a width
    // or height above 0 replaces the stored tile size first (and stays).
    // Every call gives the same object: hand it to the fill before the next call.
    static const eng::Matrix& getUV(double x, double y, double width = 0, double height = 0);
    static void reset() { mat.identity(); }
};
