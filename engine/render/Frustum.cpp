// Plane extraction from the rows of the view-projection matrix.
#include "engine/render/Frustum.h"

#include <cmath>

namespace eng {

// Culls boxes against six planes built from sums and differences of matrix rows. A clip-space
// point is inside when -w <= x, y, z <= w, so row 3 plus or minus each other row gives one plane,
// stored in pairs per axis. TransformBounds brings a local box into the space of those planes
// before Intersects tests it.
Frustum::Frustum(const Matrix4x4& m) {
    auto row = [&m](int r) {
        return std::array<float, 4>{m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)};
    };
    const auto r0 = row(0);
    const auto r1 = row(1);
    const auto r2 = row(2);
    const auto r3 = row(3);
    const std::array<std::array<float, 4>, 3> axes = {r0, r1, r2};
    for (size_t i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.0f : -1.0f;
            Plane& p = mPlanes[i * 2 + static_cast<size_t>(side)];
            p.normal = {r3[0] + s * axes[i][0], r3[1] + s * axes[i][1], r3[2] + s * axes[i][2]};
            p.d = r3[3] + s * axes[i][3];
            const float length = p.normal.Magnitude();
            // A zero normal is left unscaled to avoid dividing by zero.
            if (length > 0.0f) {
                p.normal /= length;
                p.d /= length;
            }
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.IsEmpty()) {
        return false;
    }
    for (const Plane& p : mPlanes) {
        // Distance of the box's corner furthest along the plane normal.
        const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        // With normal (1, 0, 0), d = 5 and extent 2, a centre at x = -6 gives 1 and stays; x = -8
        // gives -1 and is culled.
        if (Vector3::Dot(p.normal, box.center) + p.d + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

Bounds Frustum::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    if (local.IsEmpty()) {
        return local;
    }
    const Vector3 centre = m.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int r = 0; r < 3; ++r) {
        // Absolute values stop opposite signs from cancelling: a quarter turn about Z takes
        // extents (2, 1, 1) to (1, 2, 1).
        extents[r] = std::fabs(m.Get(r, 0)) * local.extents.x + std::fabs(m.Get(r, 1)) * local.extents.y +
                     std::fabs(m.Get(r, 2)) * local.extents.z;
    }
    Bounds world;
    world.center = centre;
    world.extents = extents;
    return world;
}

} // namespace eng
