// An RGBA colour for UI graphics and tints, components in [0, 1].
#pragma once

namespace eng {

/// Straight (not premultiplied) RGBA; multiplying two colours tints one by the other.
struct UiColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr UiColor() = default;
    constexpr UiColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr UiColor White() { return {1, 1, 1, 1}; }
    static constexpr UiColor Black() { return {0, 0, 0, 1}; }
    static constexpr UiColor Clear() { return {0, 0, 0, 0}; }
    constexpr UiColor operator*(const UiColor& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const UiColor& o) const = default;
};

} // namespace eng
