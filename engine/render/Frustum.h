// The six planes of a view volume, for culling boxes.
#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"

#include <array>

namespace eng {

/// Planes taken from a view-projection matrix (GL clip space); a point p is inside plane (n, d) when
/// dot(n, p) + d >= 0.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4x4& viewProjection);

    /// False only when the box lies wholly outside one plane (conservative).
    bool Intersects(const Bounds& box) const;
    /// The world box around a local box moved by a matrix.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

private:
    struct Plane {
        Vector3 normal;
        float d = 0.0f;
    };
    std::array<Plane, 6> mPlanes{};
};

} // namespace eng
