/*
 * Builds, blends and decomposes rotations held as unit quaternions. Euler chains three AngleAxis
 * turns and EulerAngles undoes that exact order, so the two must change together. Since q and -q
 * are the same rotation, the blends flip one end when the dot product is negative, and Angle
 * ignores the sign. RotateTowards measures with Angle and then steps with SlerpUnclamped.
 */
#include "engine/core/Quaternion.h"

namespace eng {

namespace {

// fmod keeps the sign of its input, hence the added turn: -90 becomes 270, while 725 becomes 5.
float WrapDegrees(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a value just below 0 can round up to exactly 360.
    if (wrapped >= 360.0f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
    const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
    const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
    return (qy * qx * qz).Normalized();
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    // A quaternion stores half the angle, so 90 degrees about Y gives y and w of about 0.707 each.
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) {
        return Identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Looking straight along up: any right vector will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f);
    }
    r.Normalize();
    // Recomputing up from f and r makes the three axes perpendicular even when the given up was
    // tilted towards forward.
    const Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is large enough to divide by, with s equal to
    // four times it. Without rotation the trace is 3, s is 4 and w is 1; a half turn about Y has
    // trace -1 and takes the m11 branch, giving y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float dot = Vector3::Dot(a, b);
    // For opposite directions the cross product vanishes and names no axis, so a half turn about
    // any perpendicular one serves. Right fails when a lies along X, and Up then takes over.
    if (dot < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-12f) {
            axis = Vector3::Cross(Vector3::Up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the dot product halves the angle once normalised: X onto Y gives (0, 0, 1, 1),
    // which becomes 90 degrees about Z.
    return Quaternion{c.x, c.y, c.z, 1.0f + dot}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Below about 3.6 degrees of rotation sinTheta nears zero and the division loses precision, so
    // a straight blend stands in.
    if (cosTheta > 0.9995f) {
        const Quaternion q{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                           a.w + (end.w - a.w) * t};
        return q.Normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    // The weights are 1 and 0 at t = 0 and swap at t = 1; a t outside that range extrapolates
    // along the same arc.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb}
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                       a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t};
    return q.Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test prevents a division by zero below when maxDegrees is negative. At 90 degrees
    // apart with a limit of 30, the step uses t = 1/3.
    if (angle <= maxDegrees || angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::fabs(Dot(a, b));
    // acos is very sensitive near 1, so rotations within about 0.16 degrees count as equal.
    if (dot > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return std::acos(std::min(dot, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) {
        return Identity();
    }
    return {x / len, y / len, z / len, w / len};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz; m12 = -sin(pitch).
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m12 = 2.0f * (y * z - w * x);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m20 = 2.0f * (x * z - w * y);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinPitch = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Within about 0.26 degrees of vertical both atan2 inputs shrink towards zero, so the other
    // branch reads different entries. There Euler(90, 30, 10) comes back as about (90, 20, 0), the
    // same rotation.
    if (std::fabs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share one axis, put it all in yaw.
        yaw = std::atan2(-m20, m00);
    }
    pitch *= Mathf::Rad2Deg;
    yaw *= Mathf::Rad2Deg;
    roll *= Mathf::Rad2Deg;
    // asin limits pitch to 90 degrees either way, so Euler(100, 0, 0) reads back as about (80,
    // 180, 180): the rotation survives, not the numbers.
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace eng
