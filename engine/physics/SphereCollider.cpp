/*
 * Answers ray, overlap and containment queries against a sphere, taking points relative to its
 * centre. They all measure against mScaledRadius, which BuildShape refreshes, so a new radius or
 * scale reaches them once the shape is rebuilt.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletConvert.h"

#include <cmath>

namespace eng {

namespace {
// Absolute values keep a mirrored scale positive: (1, -3, 2) gives 3.
float LargestAxis(const Vector3& scale) {
    return Mathf::Max(std::fabs(scale.x), Mathf::Max(std::fabs(scale.y), std::fabs(scale.z)));
}
} // namespace

void SphereCollider::SetCenter(const Vector3& center) {
    if (center == mCenter) {
        return;
    }
    mCenter = center;
    CenterChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (radius == mRadius) {
        return;
    }
    mRadius = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::BuildShape(const Vector3& scale) {
    mScaledRadius = std::fabs(mRadius) * LargestAxis(scale);
    return new btSphereShape(mScaledRadius);
}

// Solves t² + 2bt + c = 0 for the nearer root, which needs a unit-length direction. With radius
// 0.5, origin (0, 0, -2) and direction +Z, b = -2, c = 3.75, disc = 0.25 and t = 1.5.
bool SphereCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  float& distance, Vector3& normal) const {
    const float b = Vector3::Dot(origin, direction);
    const float c = origin.SqrMagnitude() - mScaledRadius * mScaledRadius;
    // A ray starting inside reports no hit.
    if (c < 0.0f) {
        return false;
    }
    const float disc = b * b - c;
    if (disc < 0.0f || b > 0.0f) {
        return false;
    }
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) {
        return false;
    }
    distance = t;
    normal = (origin + direction * t).Normalized();
    return true;
}

// Touching counts as overlap here, whereas ContainsLocal excludes the surface.
bool SphereCollider::OverlapsSphereLocal(const Vector3& center, float radius) const {
    const float reach = radius + mScaledRadius;
    return center.SqrMagnitude() <= reach * reach;
}

bool SphereCollider::ContainsLocal(const Vector3& point) const {
    return point.SqrMagnitude() < mScaledRadius * mScaledRadius;
}

float SphereCollider::Volume() const {
    return 4.0f / 3.0f * Mathf::PI * mScaledRadius * mScaledRadius * mScaledRadius;
}

} // namespace eng
