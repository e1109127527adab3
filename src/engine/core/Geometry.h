#pragma once
// Plain 2D geometry of the display list: points, rectangles and affine matrices.
// Units are whatever space the caller works in (logical pixels, device pixels).

#include <algorithm>
#include <cmath>

namespace eng {

struct Point {
    float x = 0, y = 0;
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Rectangle {
    float x = 0, y = 0, width = 0, height = 0;
    Rectangle() = default;
    Rectangle(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool operator==(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    Rectangle intersection(const Rectangle& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unite(const Rectangle& o) const {
        if (width <= 0 && height <= 0) return o;
        if (o.width <= 0 && o.height <= 0) return *this;
        float l = std::min(x, o.x), t = std::min(y, o.y);
        float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// Affine 2D matrix mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Matrix() = default;
    Matrix(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() { *this = Matrix(); }
    Point transform(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transform(const Point& p) const { return transform(p.x, p.y); }
    // Applies `this` first, then `m` (the result maps into m's space).
    Matrix concat(const Matrix& m) const {
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    Matrix inverted() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The axis-aligned bounds of a rectangle after this transform.
    Rectangle transformBounds(const Rectangle& r) const {
        const Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                            transform(r.right(), r.bottom())};
        float left = p[0].x, right = left, top = p[0].y, bottom = top;
        for (const Point& q : p) {
            left = std::min(left, q.x); right = std::max(right, q.x);
            top = std::min(top, q.y); bottom = std::max(bottom, q.y);
        }
        return {left, top, right - left, bottom - top};
    }
    void translate(float dx, float dy) { tx += dx; ty += dy; }
    void scale(float sx, float sy) { a *= sx; b *= sy; c *= sx; d *= sy; tx *= sx; ty *= sy; }
    void rotate(float r) {
        float cs = std::cos(r), sn = std::sin(r);
        *this = concat(Matrix(cs, sn, -sn, cs, 0, 0));
    }
};

}  // namespace eng
