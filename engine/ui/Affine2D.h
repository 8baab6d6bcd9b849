// A 2D affine map (rotation, scale, translation) from an element's units to screen pixels.
#pragma once

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace eng {

/// p' = (a*x + c*y + tx, b*x + d*y + ty). Composed parent-first: parent * child.
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    /// Translation by t after rotating by `degrees` (counter-clockwise) and scaling by s.
    static Affine2D Trs(Vector2 t, float degrees, Vector2 s) {
        const float rad = degrees * Mathf::Deg2Rad;
        const float cs = Mathf::Cos(rad);
        const float sn = Mathf::Sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Maps a direction: no translation.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    /// The inverse map; a degenerate map (zero scale) inverts to one that sends everything to the origin.
    Affine2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) {
            return {0, 0, 0, 0, 0, 0};
        }
        const float inv = 1.0f / det;
        const float ia = d * inv;
        const float ib = -b * inv;
        const float ic = -c * inv;
        const float id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace eng
