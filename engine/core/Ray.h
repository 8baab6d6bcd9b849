// A half-line in world space: an origin and a unit direction.
#pragma once

#include "engine/core/Vector3.h"

namespace eng {

/// A ray from `origin` along `direction`; the constructor normalises the direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.Normalized()) {}

    /// The point `distance` metres along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace eng
