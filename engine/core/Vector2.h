// Two-component vector for screen and UI positions in pixels.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {

/// A screen or UI point; == compares within a squared distance of 1e-10.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit because it drops z; the opposite conversion below loses nothing and is implicit.
    explicit constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // The tolerance is about 1e-5 in distance, so equality is not transitive: two points may both
    // equal a third yet differ from each other.
    bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Vectors of length 1e-5 or less give zero, which avoids dividing by a tiny or zero
        // length.
        return m > 1e-5f ? *this / m : Zero();
    }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // Clamping t keeps the result between a and b, so t = 1.5 gives b.
        return a + (b - a) * Mathf::Clamp01(t);
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float m = v.Magnitude();
        // Scaling keeps the direction: (3, 4) limited to 2.5 becomes (1.5, 2). The m > 0 test
        // prevents a division by zero when maxLength is negative and v is zero.
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
};

std::ostream& operator<<(std::ostream& os, const Vector2& v);

} // namespace eng
