/*
 * Implements the Vector3 operations that need roots, trigonometry or special handling of very
 * short vectors. SignedAngle adds a sign to Angle, ProjectOnPlane removes what Project returns,
 * and SmoothDamp runs the scalar version on x, y and z separately.
 */
#include "engine/core/Vector3.h"

namespace eng {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters when maxDistance is negative, where the division below would otherwise
    // be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // Forward to Right about Up gives +90, and Right to Forward gives -90. A zero dot product
    // counts as positive.
    const float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) {
        return Zero();
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (2, 3, 0) onto (2,
    // 0, 0) gives (2, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength && sqr > 0.0f) {
        return v * (maxLength / Mathf::Sqrt(sqr));
    }
    return v;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA < 1e-6f || lengthB < 1e-6f) {
        return Lerp(a, b, t);
    }
    const Vector3 unitA = a / lengthA;
    const Vector3 unitB = b / lengthB;
    const float dot = Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // Removing the part of unitB along unitA leaves the perpendicular direction to turn towards.
    // From Right to three times Up at t = 0.5, the result points 45 degrees between them with
    // length 2.
    Vector3 relative = unitB - unitA * dot;
    // The y test switches from Up to Right when unitA is nearly vertical, because a cross product
    // with a near-parallel axis would almost vanish.
    if (relative.SqrMagnitude() < 1e-12f) {
        // Opposite or parallel directions: pick any perpendicular to turn through.
        relative = Cross(unitA, std::fabs(unitA.y) < 0.99f ? Up() : Right());
    }
    relative.Normalize();
    const Vector3 direction = unitA * std::cos(theta) + relative * std::sin(theta);
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

} // namespace eng
