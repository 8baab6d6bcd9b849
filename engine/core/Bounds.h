// Axis-aligned box in world or local space, by centre and half-size.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {

/// An axis-aligned box; an empty box (no points yet) has negative extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    /// A box with no points, which the first Encapsulate replaces.
    static Bounds Empty() {
        Bounds b;
        b.extents = {-1, -1, -1};
        return b;
    }
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, max - min};
    }

    bool IsEmpty() const { return extents.x < 0.0f; }
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    /// Grows the box to hold a point.
    void Encapsulate(const Vector3& p) {
        if (IsEmpty()) {
            center = p;
            extents = {};
            return;
        }
        *this = FromMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
    }
    /// Grows the box to hold another box (empty boxes add nothing).
    void Encapsulate(const Bounds& o) {
        if (o.IsEmpty()) {
            return;
        }
        if (IsEmpty()) {
            *this = o;
            return;
        }
        *this = FromMinMax(Vector3::Min(Min(), o.Min()), Vector3::Max(Max(), o.Max()));
    }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

} // namespace eng
