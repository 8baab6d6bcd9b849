// RGBA colour with float channels in [0, 1], as written in scene data (sRGB-encoded).
#pragma once

#include <cstdint>
#include <ostream>

namespace eng {

/// A colour; components are sRGB-encoded, alpha is linear coverage.
struct Color {
    // The default is opaque white, which leaves a colour unchanged when multiplied with it.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Not the plain sum of Red and Green: its green is a little under 1 and its blue a little
    // above 0.
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    /// A colour from 8-bit channels.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by 255 maps both ends exactly, 0 to 0 and 255 to 1; 128 becomes about 0.502.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled as well: White() * 0.5f is half-transparent grey, not opaque grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Nothing is clamped, so sums can leave [0, 1]: Grey() + White() has 1.5 in its colour
    // channels and 2 in alpha.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Exact float comparison; colours that went through arithmetic may differ by rounding and
    // compare unequal.
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    /// Interpolates every channel with t clamped to [0, 1].
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        // From 0.2 to 0.6 at t = 0.25 a channel becomes 0.2 + 0.4 * 0.25 = 0.3.
        return {x.r + (y.r - x.r) * k, x.g + (y.g - x.g) * k, x.b + (y.b - x.b) * k, x.a + (y.a - x.a) * k};
    }
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace eng
