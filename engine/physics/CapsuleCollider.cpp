/*
 * Turns a radius, height and axis into a Bullet capsule and answers queries against it in the
 * capsule's own frame. BuildShape reduces the dimensions to a scaled radius and half the length of
 * a core segment, and the queries and volume use only these two and the axis. Point and sphere
 * tests compare a distance to that segment; the ray test takes the nearest hit on the cylinder
 * side and two end spheres.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletConvert.h"

#include <cmath>

namespace eng {

namespace {
Vector3 AxisVector(int axis) {
    Vector3 v;
    v[axis] = 1.0f;
    return v;
}

/// Ray against a sphere from outside it; false when it misses within maxDistance.
bool RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius,
               float maxDistance, float& t) {
    // Solves t² + 2bt + c = 0, which holds only for a direction of unit length.
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    const float disc = b * b - c;
    // A positive c means the origin is outside the sphere and a positive b that the ray points
    // away from its centre.
    if (disc < 0.0f || (c > 0.0f && b > 0.0f)) {
        return false;
    }
    // The smaller root is where the ray enters.
    t = -b - std::sqrt(disc);
    return t >= 0.0f && t <= maxDistance;
}
} // namespace

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (center == mCenter) {
        return;
    }
    mCenter = center;
    CenterChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == mRadius) {
        return;
    }
    mRadius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == mHeight) {
        return;
    }
    mHeight = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    const int clamped = Mathf::Clamp(axis, 0, 2);
    if (clamped == mDirection) {
        return;
    }
    mDirection = clamped;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::BuildShape(const Vector3& scale) {
    const float along = std::fabs(scale[mDirection]);
    // A capsule must stay round, so the larger of the two cross scales applies to the radius.
    const float across =
        Mathf::Max(std::fabs(scale[(mDirection + 1) % 3]), std::fabs(scale[(mDirection + 2) % 3]));
    mScaledRadius = std::fabs(mRadius) * across;
    // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a half segment of
    // 0.5. A height below the diameter gives 0, a plain sphere.
    mHalfSegment = Mathf::Max(0.0f, std::fabs(mHeight) * along * 0.5f - mScaledRadius);
    // Bullet expects the length between the cap centres, without the caps.
    const float cylinder = mHalfSegment * 2.0f;
    switch (mDirection) {
    case 0:
        return new btCapsuleShapeX(mScaledRadius, cylinder);
    case 2:
        return new btCapsuleShapeZ(mScaledRadius, cylinder);
    default:
        return new btCapsuleShape(mScaledRadius, cylinder);
    }
}

float CapsuleCollider::SegmentDistance(const Vector3& point) const {
    Vector3 onAxis;
    onAxis[mDirection] = Mathf::Clamp(point[mDirection], -mHalfSegment, mHalfSegment);
    return (point - onAxis).Magnitude();
}

bool CapsuleCollider::RaycastLocal(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   float& distance, Vector3& normal) const {
    if (ContainsLocal(origin)) {
        return false;
    }
    const Vector3 axis = AxisVector(mDirection);
    // Infinity marks no hit so far, and lets any valid hit replace it.
    float best = Mathf::Infinity;
    // The cylinder between the two end spheres.
    const Vector3 o = origin - axis * origin[mDirection];
    // Removing the part along the axis leaves a ray against a circle in the cross plane.
    const Vector3 d = direction - axis * direction[mDirection];
    const float a = d.SqrMagnitude();
    // A ray parallel to the axis can only enter through an end sphere.
    if (a > 1e-12f) {
        const float b = Vector3::Dot(o, d);
        const float c = o.SqrMagnitude() - mScaledRadius * mScaledRadius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = origin[mDirection] + direction[mDirection] * t;
            // The cylinder solved here is endless, so hits beyond the segment are dropped and left
            // to the spheres.
            if (t >= 0.0f && t <= maxDistance && std::fabs(along) <= mHalfSegment) {
                best = t;
                normal = (o + d * t).Normalized();
            }
        }
    }
    // Whole spheres are enough: a ray reaching the half buried in the cylinder has already crossed
    // the side, at a smaller t.
    for (const float end : {-mHalfSegment, mHalfSegment}) {
        float t = 0.0f;
        const Vector3 c = axis * end;
        if (RaySphere(origin, direction, c, mScaledRadius, maxDistance, t) && t < best) {
            best = t;
            normal = (origin + direction * t - c).Normalized();
        }
    }
    if (best == Mathf::Infinity) {
        return false;
    }
    distance = best;
    return true;
}

bool CapsuleCollider::OverlapsSphereLocal(const Vector3& center, float radius) const {
    return SegmentDistance(center) <= radius + mScaledRadius;
}

bool CapsuleCollider::ContainsLocal(const Vector3& point) const {
    return SegmentDistance(point) < mScaledRadius;
}

float CapsuleCollider::Volume() const {
    const float r = mScaledRadius;
    // Cylinder plus one full sphere from the two caps.
    return Mathf::PI * r * r * (mHalfSegment * 2.0f + 4.0f / 3.0f * r);
}

} // namespace eng
