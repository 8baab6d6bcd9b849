// A typed value read from or written to the shared-value registry.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <optional>
#include <string>

namespace eng {

/// A bool, integer, float, string or vector; what registry names read and scenario files compare.
struct Value {
    enum class Kind { None, Bool, Int, Float, String, Vec2, Vec3, Vec4 };
    Kind kind = Kind::None;
    bool b = false;
    long long i = 0;
    double f = 0.0;
    std::string s;
    Vector3 v;
    /// The fourth component of a Vec4 (a rectangle's height, an inset's bottom).
    float w = 0.0f;

    static Value Bool(bool value);
    static Value Int(long long value);
    static Value Float(double value);
    static Value String(std::string value);
    static Value Vec2(const Vector2& value);
    static Value Vec3(const Vector3& value);
    /// Four numbers, such as a rectangle (x, y, width, height).
    static Value Vec4(float x, float y, float z, float w);

    bool IsNumeric() const { return kind == Kind::Bool || kind == Kind::Int || kind == Kind::Float; }
    /// The value as a number (bools as 0 or 1); nullopt for strings and vectors.
    std::optional<double> AsNumber() const;
    /// The number truncated toward zero when that lies in [lo, hi]; nullopt for a value that is not a
    /// number, not finite or out of that range (a count cannot take 3e9 or 1e30).
    std::optional<long long> AsIntegerIn(long long lo, long long hi) const;
    /// The number when it is finite and no larger in size than `limit`; nullopt otherwise.
    std::optional<double> AsNumberWithin(double limit) const;
    /// Human-readable: numbers as written, strings in double quotes, vectors as (x, y, z) or (x, y, z, w).
    std::string ToString() const;
    /// Parses a literal: true/false, a number, "a string", (x, y), (x, y, z) or (x, y, z, w). Nullopt when
    /// malformed.
    static std::optional<Value> Parse(const std::string& text);
};

} // namespace eng
