// 4x4 affine or projective transform, stored column-major (the layout GL expects).
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <array>

namespace eng {

class Transform;

/// A matrix acting on column vectors: world = M * local. Element (row, col) is m[col * 4 + row].
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    /// Translation, rotation and scale: scale first, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// The full local-to-world matrix of a transform, through every parent (keeps skew from rotated,
    /// non-uniformly scaled parents, unlike position/rotation/lossy scale).
    static Matrix4x4 LocalToWorld(const Transform& transform);

    float Get(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    void Set(int row, int col, float value) { m[static_cast<size_t>(col * 4 + row)] = value; }
    /// A column as four values (x, y, z, w).
    std::array<float, 4> GetColumn(int col) const;
    void SetColumn(int col, const std::array<float, 4>& values);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    /// Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform of a point, ignoring the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Transform of a direction by the upper 3x3 part.
    Vector3 MultiplyVector(const Vector3& v) const;
    /// The inverse; the identity when the matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
};

} // namespace eng
