/*
 * Turns a stage point into a tile offset, remembering the tile size between calls.
 */
#include "util/UVMatrix.h"

#include <cmath>

void UVMatrix::setBitmapSize(double width, double height) {
    bmdWidth = width;
    bmdHeight = height;
}

const eng::Matrix& UVMatrix::getUV(double x, double y, double width, double height) {
    // translate builds on the matrix's present content, so the last call's offset must go first.
    mat.identity();
    if (width > 0) bmdWidth = width;
    if (height > 0) bmdHeight = height;
    // fmod keeps the dividend's sign: -30 in a 100 px tile gives -0.3.
    const double tx = bmdWidth > 0 ? std::fmod(x, bmdWidth) / bmdWidth : 0;
    // A stored height of 0 gives no shift instead of a division by zero.
    const double ty = bmdHeight > 0 ? std::fmod(y, bmdHeight) / bmdHeight : 0;
    mat.translate(static_cast<float>(tx), static_cast<float>(ty));
    return mat;
}
