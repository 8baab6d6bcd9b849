// Matrix products, inversion and the transform-hierarchy matrix.
#include "engine/core/Matrix4x4.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace eng {

// Each rotated and scaled axis becomes one column, so local (1, 0, 0) lands on position + x. A
// zero scale on an axis leaves a zero column, and such a matrix has no inverse.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const Vector3 x = rotation * Vector3(scale.x, 0, 0);
    const Vector3 y = rotation * Vector3(0, scale.y, 0);
    const Vector3 z = rotation * Vector3(0, 0, scale.z);
    Matrix4x4 r;
    // The list runs column by column, so each group of four is a column and the translation sits
    // in m[12] to m[14].
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

// Recurses up to the root and rebuilds each matrix on the way; nothing is cached here, so the cost
// grows with the depth of the hierarchy.
Matrix4x4 Matrix4x4::LocalToWorld(const Transform& transform) {
    Matrix4x4 local = TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    if (transform.Parent() == nullptr) {
        return local;
    }
    // The parent goes on the left because the local matrix must act first. With a parent at x = 10
    // scaled by 2 and a child at local x = 3, the child's origin lands at 10 + 2 * 3 = 16; the
    // reverse order would give a different place.
    return LocalToWorld(*transform.Parent()) * local;
}

// The index must be 0 to 3 and is not checked. Column 3 is m[12] to m[15], the translation of an
// affine matrix.
std::array<float, 4> Matrix4x4::GetColumn(int col) const {
    const size_t c = static_cast<size_t>(col) * 4;
    return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

void Matrix4x4::SetColumn(int col, const std::array<float, 4>& values) {
    const size_t c = static_cast<size_t>(col) * 4;
    for (size_t i = 0; i < 4; ++i) {
        m[c + i] = values[i];
    }
}

// The product applies o first and this matrix second. It is built in a separate result, so
// assigning it back to either operand is fine.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += Get(row, k) * o.Get(k, col);
            }
            r.Set(row, col, sum);
        }
    }
    return r;
}

// Takes the affine result first, then divides by the w that the bottom row yields. For a matrix
// from TRS that row is 0, 0, 0, 1, so w is 1 and the point equals that of MultiplyPoint3x4.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 a = MultiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A w close to zero has no finite projection, so the undivided point is returned instead of
    // infinities. A negative w still divides, since only its size is tested.
    return std::fabs(w) > 1e-12f ? a / w : a;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out m[12] to m[14], because moving an object does not change a direction. Scale still
// applies, so a unit vector under a scale of 2 comes back with length 2.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.Set(row, col, Get(col, row));
        }
    }
    return r;
}

// Builds the transposed cofactors first and divides by the determinant last, so the singular case
// can be caught before any division.
Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion; exact enough for the transforms and projections the engine builds.
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the adjugate, stored at 0, 4, 8 and 12, times the first column of the
    // source gives the determinant without further cofactors.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so very small scales count as singular too: a uniform scale of 1e-7
    // has a determinant of about 1e-21 and yields the identity.
    if (std::fabs(det) < 1e-20f) {
        return Identity();
    }
    Matrix4x4 r;
    for (size_t i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

} // namespace eng
