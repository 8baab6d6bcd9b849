/*
 * Builds, converts, prints and parses a tagged value whose kind says which of the other fields
 * carries the data. The factories set the kind and its data and leave the remaining fields at
 * their defaults, and Parse picks a factory from the shape of the text. The checked conversions
 * report an unusable number as nullopt instead of clamping it. ToString writes literals that Parse
 * can read back, except for "none" and for digits lost when a float is shortened.
 */
#include "engine/core/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace eng {

Value Value::Bool(bool value) {
    Value out;
    out.kind = Kind::Bool;
    out.b = value;
    return out;
}

Value Value::Int(long long value) {
    Value out;
    out.kind = Kind::Int;
    out.i = value;
    return out;
}

Value Value::Float(double value) {
    Value out;
    out.kind = Kind::Float;
    out.f = value;
    return out;
}

Value Value::String(std::string value) {
    Value out;
    out.kind = Kind::String;
    out.s = std::move(value);
    return out;
}

// Shares v with Vec3, so z is stored as 0 and ToString has to look at kind to leave it out.
Value Value::Vec2(const Vector2& value) {
    Value out;
    out.kind = Kind::Vec2;
    out.v = {value.x, value.y, 0.0f};
    return out;
}

Value Value::Vec3(const Vector3& value) {
    Value out;
    out.kind = Kind::Vec3;
    out.v = value;
    return out;
}

Value Value::Vec4(float x, float y, float z, float w) {
    Value out;
    out.kind = Kind::Vec4;
    out.v = {x, y, z};
    out.w = w;
    return out;
}

std::optional<double> Value::AsNumber() const {
    switch (kind) {
    case Kind::Bool:
        return b ? 1.0 : 0.0;
    case Kind::Int:
        return static_cast<double>(i);
    case Kind::Float:
        return f;
    default:
        return std::nullopt;
    }
}

std::optional<long long> Value::AsIntegerIn(long long lo, long long hi) const {
    // 2^63 exactly: every double below it in size converts to a long long.
    constexpr double cLongLongBound = 9223372036854775808.0;
    long long whole = 0;
    if (kind == Kind::Int) {
        whole = i;
    } else if (kind == Kind::Bool) {
        whole = b ? 1 : 0;
    } else if (kind == Kind::Float && std::isfinite(f) && f > -cLongLongBound && f < cLongLongBound) {
        // The cast drops the fraction, so 2.9 becomes 2 and -0.5 becomes 0. The bound test comes
        // first because converting a double that does not fit a long long is undefined behaviour.
        whole = static_cast<long long>(f);
    } else {
        return std::nullopt;
    }
    // The range is tested after truncation, so 10.7 passes with hi = 10.
    if (whole < lo || whole > hi) {
        return std::nullopt;
    }
    return whole;
}

std::optional<double> Value::AsNumberWithin(double limit) const {
    const std::optional<double> number = AsNumber();
    // The limit is inclusive and applies to both signs: 5 accepts -5 and 5. NaN needs the isfinite
    // test, since comparing it with the limit yields false.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > limit) {
        return std::nullopt;
    }
    return number;
}

namespace {

std::string FormatNumber(double value) {
    // Whole numbers below 1e15 print in full: 1234567.0 gives 1234567, where %.6g would give
    // 1.23457e+06. A Float of 3.0 therefore prints as 3, which Parse reads back as an Int.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

} // namespace

std::string Value::ToString() const {
    switch (kind) {
    case Kind::None:
        return "none";
    case Kind::Bool:
        return b ? "true" : "false";
    case Kind::Int:
        return std::to_string(i);
    case Kind::Float:
        return FormatNumber(f);
    // Inner quotes are not escaped. Parse strips just the outer pair, so a"b still survives the
    // round trip.
    case Kind::String: {
        std::string quoted;
        quoted.reserve(s.size() + 2);
        quoted.push_back('"');
        quoted.append(s);
        quoted.push_back('"');
        return quoted;
    }
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4: {
        std::string out("(");
        out.append(FormatNumber(v.x)).append(", ").append(FormatNumber(v.y));
        if (kind != Kind::Vec2) {
            out.append(", ").append(FormatNumber(v.z));
        }
        if (kind == Kind::Vec4) {
            out.append(", ").append(FormatNumber(w));
        }
        out.push_back(')');
        return out;
    }
    }
    return "none";
}

std::optional<Value> Value::Parse(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text == "true") {
        return Bool(true);
    }
    if (text == "false") {
        return Bool(false);
    }
    // The size test stops a lone quote character from serving as both the opening and the closing
    // quote.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return String(text.substr(1, text.size() - 2));
    }
    if (text.front() == '(' && text.back() == ')') {
        std::vector<float> parts;
        std::stringstream stream(text.substr(1, text.size() - 2));
        std::string part;
        // In "(1 , 2)" the parts are "1 " and " 2": strtof skips leading blanks and the inner loop
        // skips trailing ones.
        while (std::getline(stream, part, ',')) {
            char* end = nullptr;
            const float number = std::strtof(part.c_str(), &end);
            while (end != nullptr && (*end == ' ' || *end == '\t')) {
                ++end;
            }
            // When end has not moved, no number was read, as with the empty middle part of
            // "(1,,2)". Leftover characters, as in "2x", also reject the whole literal.
            if (end == part.c_str() || (end != nullptr && *end != '\0')) {
                return std::nullopt;
            }
            parts.push_back(number);
        }
        if (parts.size() == 2) {
            return Vec2({parts[0], parts[1]});
        }
        if (parts.size() == 3) {
            return Vec3({parts[0], parts[1], parts[2]});
        }
        if (parts.size() == 4) {
            return Vec4(parts[0], parts[1], parts[2], parts[3]);
        }
        return std::nullopt;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // turn a valid integer into a Float.
    errno = 0;
    const long long integer = std::strtoll(text.c_str(), &end, 10);
    // An integer too long for 64 bits is read as the real number it is, not cut to the limit.
    if (end != nullptr && *end == '\0' && end != text.c_str() && errno != ERANGE) {
        return Int(integer);
    }
    // Reached when strtoll stopped early or overflowed: "1.5" stops at the dot and "1e3" at the e,
    // and both become Floats here.
    const double number = std::strtod(text.c_str(), &end);
    if (end != nullptr && *end == '\0' && end != text.c_str()) {
        return Float(number);
    }
    return std::nullopt;
}

} // namespace eng
